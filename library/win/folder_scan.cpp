#include "library/win/folder_scan.h"

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <unordered_set>

#include "icons/core/icon_source_types.h"
#include "icons/win/icon_source.h"
#include "platform/win/handles.h"

namespace quenby::library {
namespace {

constexpr DWORD kReportInterval = 100;  // milliseconds between reports while reading
constexpr unsigned kMaxReaders = 4;     // files read at once

bool IsLink(const WIN32_FIND_DATAW& entry) { return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

bool IsDots(const wchar_t* name) { return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)); }

std::wstring Folded(const std::filesystem::path& path) {
  std::wstring text = path.wstring();
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// A system module that is a stub is read from its .mun in SystemResources:
// when the search finds both, the icons are listed once, under the module
// that the shell names them by.
void DropResourceFilesOfFoundModules(std::vector<std::filesystem::path>& files) {
  std::unordered_set<std::wstring> found;
  for (const auto& file : files) found.insert(Folded(file));
  std::erase_if(files, [&](const std::filesystem::path& file) {
    if (!Folded(file.extension()).ends_with(L".MUN")) return false;
    return std::ranges::any_of(icons::ModulesOfResourceFile(file),
                               [&](const std::filesystem::path& module) { return found.contains(Folded(module)); });
  });
}

}  // namespace

std::vector<std::filesystem::path> FilesHoldingIcons(const std::filesystem::path& folder, std::stop_token stop) {
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> folders{folder};
  while (!folders.empty() && !stop.stop_requested()) {
    const std::filesystem::path current = std::move(folders.back());
    folders.pop_back();
    WIN32_FIND_DATAW entry{};
    const FindHandle find(FindFirstFileExW((current / L"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!find) continue;
    std::vector<std::filesystem::path> below;
    do {
      if (IsDots(entry.cFileName) || IsLink(entry)) continue;
      const std::filesystem::path path = current / entry.cFileName;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        below.push_back(path);
      } else if (icons::IsIconSourceFile(path)) {
        files.push_back(path);
      }
    } while (!stop.stop_requested() && FindNextFileW(find.get(), &entry));
    // Folders are read in the order they were listed.
    folders.insert(folders.end(), below.rbegin(), below.rend());
  }
  DropResourceFilesOfFoundModules(files);
  return files;
}

bool ReadIconsOf(const std::filesystem::path& file, std::vector<ScannedIcon>& found) {
  try {
    const icons::IconSource source = icons::OpenIconSource(file);
    if (!source.IsOpen()) return false;
    const auto shared = std::make_shared<const std::filesystem::path>(file);
    for (std::size_t i = 0; i < source.GroupCount(); ++i) {
      found.push_back({shared, source.GroupName(i), static_cast<int>(i), source.GroupImageCount(i)});
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The files are read by a few threads at once, each taking the next file not
// yet taken; what they find is reported in the files' order.
void FolderScan::Start(const std::filesystem::path& folder, std::function<void(ScanReport)> report) {
  Cancel();
  running_ = true;
  worker_ = std::jthread([this, folder, report = std::move(report)](std::stop_token stop) {
    ScanReport progress;
    progress.walking = true;
    report(progress);
    const std::vector<std::filesystem::path> files = FilesHoldingIcons(folder, stop);
    progress.walking = false;
    progress.filesTotal = static_cast<int>(files.size());

    struct FileResult {
      std::vector<ScannedIcon> found;
      bool done = false;
      bool readable = false;
    };
    std::vector<FileResult> results(files.size());
    std::mutex lock;
    std::condition_variable_any readOne;
    std::atomic<std::size_t> next{0};
    const auto read = [&] {
      for (std::size_t i = next++; i < files.size() && !stop.stop_requested(); i = next++) {
        std::vector<ScannedIcon> found;
        const bool readable = ReadIconsOf(files[i], found);
        {
          const std::lock_guard guard(lock);
          results[i] = {std::move(found), true, readable};
        }
        readOne.notify_one();
      }
    };
    const unsigned readers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxReaders);
    std::vector<std::jthread> pool;
    for (unsigned r = 1; r < readers && files.size() > 1; ++r) pool.emplace_back(read);
    std::jthread own(read);

    std::size_t reported = 0;
    DWORD lastReport = GetTickCount();
    while (reported < files.size() && !stop.stop_requested()) {
      std::unique_lock guard(lock);
      readOne.wait_for(guard, stop, std::chrono::milliseconds(kReportInterval), [&] { return results[reported].done; });
      for (; reported < files.size() && results[reported].done; ++reported) {
        FileResult& result = results[reported];
        if (!result.readable) ++progress.filesSkipped;
        for (ScannedIcon& icon : result.found) progress.found.push_back(std::move(icon));
        result.found = {};
        ++progress.filesRead;
      }
      guard.unlock();
      if (GetTickCount() - lastReport >= kReportInterval && reported < files.size()) {
        lastReport = GetTickCount();
        report(progress);
        progress.found.clear();
      }
    }
    own.join();
    for (std::jthread& reader : pool) reader.join();
    progress.finished = true;
    progress.cancelled = stop.stop_requested();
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
