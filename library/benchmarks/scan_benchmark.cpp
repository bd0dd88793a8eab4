// How fast a folder is searched for icons: FolderScan over the system folder
// (or the folder given), timed from the start until its last report; then the
// same search in the library window, until its path line says it is done,
// with the longest time the window took to answer a message meanwhile.
// Prints figures; not a test. library/benchmarks/run times wrestool -l -t14
// given the same files in one process and passes its seconds in, for the ratio.
//
//   scan_benchmark [folder] [runs] [wrestool seconds]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "library/win/folder_scan.h"
#include "library/win/icon_library_window.h"
#include "library/win/library_commands.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"

using namespace quenby;

namespace {

struct Result {
  double seconds = 0;
  library::ScanReport last;
  int icons = 0;
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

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
    result.seconds = Since(start);
    result.last = std::move(report);
    finished = true;
    done.notify_all();
  });
  std::unique_lock lock(mutex);
  done.wait(lock, [&] { return finished; });
  return result;
}

// The folder browser answers with the folder to search; every box is answered "no".
class FolderPrompts : public SystemPrompts {
 public:
  explicit FolderPrompts(std::wstring folder) : folder_(std::move(folder)) {}
  PromptAnswer Message(const MessagePrompt&) override { return PromptAnswer::No; }
  FolderResult BrowseForFolder(const FolderRequest&) override { return {true, folder_, folder_}; }

 private:
  std::wstring folder_;
};

struct WindowScan {
  double seconds = 0;
  double longestWait = 0;  // the longest a message sent to the window waited for an answer
  int icons = 0;
};

// The window's own search of the folder the prompts give, its list drawn as
// it grows; another thread sends
// it a message every 10 ms and notes how long each took to be answered.
WindowScan ScanInWindow() {
  library::IconLibraryWindow window;
  WindowScan result;
  if (!window.Create(nullptr)) return result;
  window.Show(SW_SHOWNOACTIVATE);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);

  std::atomic<bool> stop{false};
  std::atomic<bool> pingerDone{false};
  std::atomic<long long> longest{0};
  const HWND handle = window.Handle();
  std::jthread pinger([&] {
    while (!stop) {
      const auto sent = std::chrono::steady_clock::now();
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(handle, WM_NULL, 0, 0, SMTO_NORMAL, 30'000, &ignored);
      const auto waited =
          std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - sent).count();
      if (waited > longest) longest = waited;
      Sleep(10);
    }
    pingerDone = true;
  });
  const auto start = std::chrono::steady_clock::now();
  window.RunCommand(library::kScanFolderCommand);
  const auto busy = [&] {
    const std::wstring line = window.PathLine();
    return line.starts_with(L"Scanning") || line.starts_with(L"Looking") || window.ReadingFoundIcons();
  };
  // Until the search is done and the pictures the list shows are drawn.
  while (busy() && Since(start) < 600) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  RedrawWindow(handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  result.seconds = Since(start);
  stop = true;
  // The pinger's last message is answered here.
  while (!pingerDone) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(1);
  }
  pinger.join();
  result.longestWait = static_cast<double>(longest) / 1e6;
  result.icons = window.IconCount();
  window.Destroy();
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ComApartment com;
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(system);
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
  const double wrestoolSeconds = argc > 3 ? _wtof(argv[3]) : 0;

  std::vector<double> seconds;
  Result result;
  for (int run = 0; run < runs; ++run) {
    result = ScanOnce(folder);
    seconds.push_back(result.seconds);
  }
  const double scan = Median(seconds);
  std::printf("scan of %ls: %d files that can hold icons, %d not readable, %d icons; median of %d runs %.4f s\n",
              folder.c_str(), result.last.filesTotal, result.last.filesSkipped, result.icons, runs, scan);
  std::vector<double> walks;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    library::FilesHoldingIcons(folder, std::stop_token());
    walks.push_back(Since(start));
  }
  std::printf("  of which walking the folder for those files: %.4f s\n", Median(walks));
  if (wrestoolSeconds > 0) {
    std::printf("ratio scan / wrestool -l -t14 given the same files in one process (%.4f s): %.2fx\n", wrestoolSeconds,
                scan / wrestoolSeconds);
  }

  // An empty program folder: the window opens on a missing default collection, quickly.
  SetProgramFolder(std::filesystem::temp_directory_path());
  FolderPrompts prompts(folder.wstring());
  InstallPrompts(&prompts);
  std::vector<double> windowSeconds;
  double longestWait = 0;
  int windowIcons = 0;
  for (int run = 0; run < runs; ++run) {
    const WindowScan scanned = ScanInWindow();
    windowSeconds.push_back(scanned.seconds);
    longestWait = std::max(longestWait, scanned.longestWait);
    windowIcons = scanned.icons;
  }
  InstallPrompts(nullptr);
  const double inWindow = Median(windowSeconds);
  std::printf(
      "the same search in the library window: %d icons listed and drawn, median of %d runs %.4f s; "
      "longest wait for the window to answer %.4f s\n",
      windowIcons, runs, inWindow, longestWait);
  std::printf("ratio window / scan: %.2fx\n", inWindow / scan);
  return 0;
}
