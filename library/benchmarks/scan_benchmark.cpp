// How fast a folder is searched for icons: FolderScan over the system folder
// (or the folder given), timed from the start until its last report. Prints
// figures; not a test. library/benchmarks/run sets it beside wrestool -l -t14
// run over the same files.
//
//   scan_benchmark [folder] [runs]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "library/win/folder_scan.h"

using namespace quenby;

namespace {

struct Result {
  double seconds = 0;
  library::ScanReport last;
  int icons = 0;
};

Result ScanOnce(const std::filesystem::path& folder) {
  std::mutex mutex;
  std::condition_variable done;
  Result result;
  bool finished = false;
  const auto start = std::chrono::steady_clock::now();
  library::FolderScan scan;
  scan.Start(folder, [&](library::ScanReport report) {
    const std::lock_guard lock(mutex);
    result.icons += static_cast<int>(report.found.size());
    if (!report.finished) return;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.last = std::move(report);
    finished = true;
    done.notify_all();
  });
  std::unique_lock lock(mutex);
  done.wait(lock, [&] { return finished; });
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(system);
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
  std::vector<double> seconds;
  Result result;
  for (int run = 0; run < runs; ++run) {
    result = ScanOnce(folder);
    seconds.push_back(result.seconds);
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("scan of %ls: %d files that can hold icons, %d not readable, %d icons; median of %d runs %.4f s\n",
              folder.c_str(), result.last.filesTotal, result.last.filesSkipped, result.icons, runs,
              seconds[seconds.size() / 2]);
  return 0;
}
