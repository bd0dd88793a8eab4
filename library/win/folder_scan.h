#pragma once
// A search of a folder and everything below it for icons, on a thread of its
// own: every file that can hold icons (library/core/library_texts.h) is read
// for its group icons (a few files at once, on helper threads), and what is
// found is handed on in batches as it comes, in the order of the files.
// Links (symbolic links, junctions, mount points) are never followed, so the
// scan never leaves the folder; files that cannot be read are counted and
// passed over. Only what names an icon is kept (its file, its group, its
// place in the file, its image count): the images are read when shown.
//
//   FolderScan scan;
//   scan.Start(folder, [&](ScanReport report) { window.PostTask(...); });
//   scan.Cancel();  // returns once the thread has stopped
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "icons/core/module_icons.h"

namespace quenby::library {

struct ScannedIcon {
  std::shared_ptr<const std::filesystem::path> file;  // shared by the icons of one file
  icons::ResourceKey group;                           // the group's name or number; 0 for an .ico file
  int indexInFile = 0;  // the group's position in its file, from 0: the index the shell takes
  int imageCount = 0;
};

struct ScanReport {
  std::vector<ScannedIcon> found;  // since the last report
  int filesRead = 0;               // files read so far, of
  int filesTotal = 0;              // the files that can hold icons (known once the folder is walked)
  int filesSkipped = 0;            // files that could not be read
  bool walking = false;            // still looking for files
  bool finished = false;           // the last report: done, or cancelled
  bool cancelled = false;
};

class FolderScan {
 public:
  FolderScan() = default;
  ~FolderScan() { Cancel(); }
  FolderScan(const FolderScan&) = delete;
  FolderScan& operator=(const FolderScan&) = delete;

  // Starts a scan (after stopping one that runs). `report` runs on the scan's
  // thread, a few times a second and once at the end with `finished` set.
  void Start(const std::filesystem::path& folder, std::function<void(ScanReport)> report);
  // Stops the scan and waits for its thread; its last report says `cancelled`.
  void Cancel();
  bool Running() const { return running_; }

 private:
  std::jthread worker_;
  std::atomic<bool> running_{false};
};

// Every file below `folder` that can hold icons, links not followed, in the
// order found; stops early when `stop` is requested.
std::vector<std::filesystem::path> FilesHoldingIcons(const std::filesystem::path& folder, std::stop_token stop);

// The icons of one file; false when it cannot be read.
bool ReadIconsOf(const std::filesystem::path& file, std::vector<ScannedIcon>& found);

}  // namespace quenby::library
