#pragma once
// The images of icons found by a folder's search, read on a thread of their
// own so that the window never waits for a file: the window asks for the
// icons its list shows, newest request first, and gets each back, read, on
// its own thread. A module read for one icon stays open for the next one of
// the same file.
//
//   FoundIconReader reader([&](int n, int tag, icons::IconFile icon) { window.PostTask(...); });
//   reader.Request(n, scanned[n - 1], generation);
//   reader.Forget();  // a new list: what was asked for is no longer wanted
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "icons/core/icon_file.h"
#include "library/win/folder_scan.h"

namespace quenby::library {

// Reads a found icon's images into `icon`; false (the icon named only) when
// the file changed or went since the search.
bool ReadFoundIcon(const ScannedIcon& found, icons::IconFile& icon);
// The icon named by its file and group, without images.
void NameFoundIcon(icons::IconFile& icon, const ScannedIcon& found);

class FoundIconReader {
 public:
  // `done` runs on the reader's thread, once for each request it reads, with
  // the request's number and tag.
  explicit FoundIconReader(std::function<void(int n, int tag, icons::IconFile icon)> done);
  ~FoundIconReader();
  FoundIconReader(const FoundIconReader&) = delete;
  FoundIconReader& operator=(const FoundIconReader&) = delete;

  void Request(int n, const ScannedIcon& found, int tag);
  // Drops the requests not read yet.
  void Forget();
  // Whether requests are waiting or being read.
  bool Busy() const;

 private:
  struct Wanted {
    int n = 0;
    int tag = 0;
    ScannedIcon found;
  };
  void Run(std::stop_token stop);

  std::function<void(int, int, icons::IconFile)> done_;
  mutable std::mutex lock_;
  std::condition_variable_any wake_;
  std::deque<Wanted> wanted_;  // newest at the back
  bool reading_ = false;
  std::jthread worker_;
};

}  // namespace quenby::library
