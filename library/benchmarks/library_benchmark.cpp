// How fast the icon library lists a module: LoadIconFile on the system's
// shell32.dll and on every collection, each timed from the call until the
// list is filled and drawn with the pictures it shows. Prints figures; not a
// test. Given the median seconds of `wrestool -x -t14` on the same
// shell32.dll (library/benchmarks/run measures it), it prints the ratio.
//
// Then it times export-all's writing of every shell32.dll icon, against
// `wrestool -x -t14 -o folder` on the file when given its seconds.
//
//   library_benchmark [collections folder] [runs] [wrestool seconds] [wrestool export seconds]
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "icons/win/icon_source.h"
#include "library/core/best_image.h"
#include "library/core/icon_export.h"
#include "library/core/library_texts.h"
#include "platform/core/safe_file_name.h"
#include "library/win/icon_library_window.h"
#include "library/win/image_icon.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"
#include "platform/win/text.h"

using namespace quenby;

namespace {

std::filesystem::path SystemShell32() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(folder) / L"shell32.dll";
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

struct LoadTimes {
  double listed;  // LoadIconFile returned: the list filled, the first icon in the grid
  double drawn;   // and the window drawn, with the list pictures it shows
};

// Medians of `runs` loads.
LoadTimes TimeLoads(library::IconLibraryWindow& window, const std::filesystem::path& file, int runs) {
  std::vector<double> listed;
  std::vector<double> drawn;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    window.LoadIconFile(file);
    listed.push_back(Since(start));
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    drawn.push_back(Since(start));
  }
  return {Median(listed), Median(drawn)};
}

int PicturesMade(const library::IconLibraryWindow& window) {
  return ImageList_GetImageCount(ListView_GetImageList(window.IconList(), LVSIL_NORMAL));
}

// From creating the window to its first drawing, and on until its first
// collection is listed and drawn, as the launcher opens it.
void PrintOpening(int runs) {
  std::vector<double> shown;
  std::vector<double> listed;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    library::IconLibraryWindow window;
    if (!window.Create(nullptr)) return;
    window.Show(SW_SHOWNOACTIVATE);
    UpdateWindow(window.Handle());
    shown.push_back(Since(start));
    MSG message;
    while (window.IconCount() == 0 && Since(start) < 30) {
      if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    listed.push_back(Since(start));
    window.Destroy();
  }
  std::printf("opening the window: shown after %.4f s, shell32.dll listed and drawn after %.4f s\n", Median(shown),
              Median(listed));
}

// The two halves of a load on their own: reading every group icon, and
// making the list pictures.
void PrintBreakdown(const std::filesystem::path& file) {
  auto start = std::chrono::steady_clock::now();
  const icons::IconSource source = icons::OpenIconSource(file);
  std::vector<icons::IconFile> icons(source.GroupCount());
  for (std::size_t i = 0; i < icons.size(); ++i) source.LoadListed(i, icons[i]);
  const double reading = Since(start);
  start = std::chrono::steady_clock::now();
  WindowDC screen(nullptr);
  for (const icons::IconFile& icon : icons) {
    library::MakeImageIcon(icon, screen.get(), library::BestImageIndex(icon, 48, true));
  }
  std::printf("  %ls: reading the icons %.4f s, making every picture (the list makes only those it shows) %.4f s\n",
              file.filename().c_str(), reading, Since(start));
}

// Every icon of the loaded file written to a fresh folder as export-all
// names and writes them; the median of `runs`.
double TimeExport(const library::IconLibraryWindow& window, int runs) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (L"quenby export benchmark " + std::to_wstring(run));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    const auto start = std::chrono::steady_clock::now();
    FileNamesInUse names;
    const std::string prefix = Narrow(folder.wstring()) + "\\";
    for (int i = 1; i <= window.IconCount(); ++i) {
      library::SaveIconReplacing(window.IconAt(i), Widen(library::ExportFileName(prefix, window.IconAt(i), names)));
    }
    seconds.push_back(Since(start));
    std::filesystem::remove_all(folder, error);
  }
  return Median(seconds);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ComApartment com;
  const std::filesystem::path collections =
      argc > 1 ? std::filesystem::path(argv[1]) : ProgramFolder() / L"Collections";
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
  const double wrestoolSeconds = argc > 3 ? _wtof(argv[3]) : 0;
  const double wrestoolExportSeconds = argc > 4 ? _wtof(argv[4]) : 0;
  // An empty program folder: the window opens on a missing default collection, quickly.
  SetProgramFolder(std::filesystem::temp_directory_path());

  library::IconLibraryWindow window;
  if (!window.Create(nullptr)) return 1;
  window.Show(SW_SHOWNOACTIVATE);

  std::vector<std::filesystem::path> files{SystemShell32()};
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(collections, error)) {
    if (entry.path().extension() == L".dll") files.push_back(entry.path());
  }
  std::printf("%-22s %6s %10s %10s %12s %9s   (seconds, median of %d loads)\n", "file", "icons", "listed", "drawn",
              "icons/s", "pictures", runs);
  double shell32Seconds = 0;
  for (const auto& file : files) {
    const LoadTimes times = TimeLoads(window, file, runs);
    if (shell32Seconds == 0) shell32Seconds = times.drawn;
    std::printf("%-22ls %6d %10.4f %10.4f %12.0f %9d\n", file.filename().c_str(), window.IconCount(), times.listed,
                times.drawn, times.drawn > 0 ? window.IconCount() / times.drawn : 0.0, PicturesMade(window));
  }
  if (wrestoolSeconds > 0) {
    std::printf("ratio shell32.dll listed and drawn / wrestool -x -t14 on the same file (%.4f s): %.2fx\n",
                wrestoolSeconds, shell32Seconds / wrestoolSeconds);
  }
  window.LoadIconFile(files.front());
  const double exported = TimeExport(window, runs);
  std::printf("export of all %d icons of %ls to a folder: median of %d runs %.4f s\n", window.IconCount(),
              files.front().filename().c_str(), runs, exported);
  if (wrestoolExportSeconds > 0) {
    std::printf("ratio export / wrestool -x -t14 -o folder on the same file (%.4f s): %.2fx\n", wrestoolExportSeconds,
                exported / wrestoolExportSeconds);
  }
  window.Destroy();
  PrintOpening(runs);
  PrintBreakdown(files.front());
  return 0;
}
