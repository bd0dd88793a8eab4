/*
 * Runs a folder search on a worker thread in two phases: the tree is first walked to list
 * candidate files, which fixes the total, then each file is read for its icons. Results gather in
 * one progress record that is handed to the callback in batches. A stop request is checked between
 * directory entries and between files, so a file being read is finished first.
 */
#include "library/win/folder_scan.h"

#include <windows.h>

#include "icons/core/icon_file.h"
#include "icons/win/load_icon_from_exe.h"
#include "library/core/library_texts.h"
#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

constexpr DWORD kReportInterval = 100;  // milliseconds between reports while reading

bool IsLink(const WIN32_FIND_DATAW& entry) { return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

bool IsDots(const wchar_t* name) { return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)); }

}  // namespace

std::vector<std::filesystem::path> FilesHoldingIcons(const std::filesystem::path& folder, std::stop_token stop) {
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> folders{folder};
  while (!folders.empty() && !stop.stop_requested()) {
    const std::filesystem::path current = std::move(folders.back());
    // The vector serves as a stack, which avoids recursion: with subfolders a and b, b is pushed
    // first, so a and everything below it are read before b.
    folders.pop_back();
    WIN32_FIND_DATAW entry{};
    const FindHandle find(FindFirstFileExW((current / L"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) continue;
    std::vector<std::filesystem::path> below;
    do {
      // In a do-while loop, continue jumps to the condition, so FindNextFileW still moves on to
      // the next entry.
      if (IsDots(entry.cFileName) || IsLink(entry)) continue;
      const std::filesystem::path path = current / entry.cFileName;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        below.push_back(path);
      } else if (path.has_extension() && HoldsIcons(FileTypeOf(Narrow(path.wstring())))) {
        files.push_back(path);
      }
    } while (!stop.stop_requested() && FindNextFileW(find.get(), &entry));
    // Folders are read in the order they were listed.
    folders.insert(folders.end(), below.rbegin(), below.rend());
  }
  return files;
}

bool ReadIconsOf(const std::filesystem::path& file, std::vector<ScannedIcon>& found) {
  const auto shared = std::make_shared<const std::filesystem::path>(file);
  try {
    if (FileTypeOf(Narrow(file.wstring())) == "ICO") {
      icons::IconFile icon;
      if (!icon.LoadIcon(file) || icon.ImageCount() < 1) return false;
      found.push_back({shared, std::int32_t{0}, 0, icon.ImageCount()});
      return true;
    }
    const icons::GroupIconReader reader(file);
    if (!reader.IsOpen()) return false;
    // Stays empty when listing the names throws and the error is not rethrown; the file then
    // counts as read, with no icons.
    std::vector<icons::ResourceKey> groups;
    try {
      groups = reader.GroupNames();
    } catch (const ObjectError& error) {
      // A sound module whose names cannot be listed has no resources at all: no icons.
      if (error.Number() == icons::kErrorOutOfMemory) throw;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
      found.push_back({shared, groups[i], static_cast<int>(i), reader.GroupImageCount(groups[i])});
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void FolderScan::Start(const std::filesystem::path& folder, std::function<void(ScanReport)> report) {
  // The old thread must end before running_ is set, or its closing store of false could overwrite
  // the new true. Because this joins, the callback must not call Start or Cancel itself.
  Cancel();
  running_ = true;
  worker_ = std::jthread([this, folder, report = std::move(report)](std::stop_token stop) {
    ScanReport progress;
    progress.walking = true;
    report(progress);
    const std::vector<std::filesystem::path> files = FilesHoldingIcons(folder, stop);
    progress.walking = false;
    progress.filesTotal = static_cast<int>(files.size());
    DWORD lastReport = GetTickCount();
    for (const auto& file : files) {
      if (stop.stop_requested()) break;
      if (!ReadIconsOf(file, progress.found)) ++progress.filesSkipped;
      ++progress.filesRead;
      // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x64 gives
      // 116, which is due.
      if (GetTickCount() - lastReport >= kReportInterval) {
        lastReport = GetTickCount();
        report(progress);
        // The callback got a copy, so only the batch is emptied; the counters keep running totals.
        progress.found.clear();
      }
    }
    progress.finished = true;
    progress.cancelled = stop.stop_requested();
    // Cleared before the last report, so its receiver already sees Running() as false.
    running_ = false;
    report(std::move(progress));
  });
}

void FolderScan::Cancel() {
  if (!worker_.joinable()) return;
  worker_.request_stop();
  worker_.join();
}

}  // namespace quenby::library
