// How fast the icon library lists a module: LoadIconFile on the system's
// shell32.dll and on every collection, each timed from the call until the
// list is filled and every list picture made. Prints figures; not a test.
//
//   library_benchmark [collections folder] [runs]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "icons/win/load_icon_from_exe.h"
#include "icons/win/module_resources.h"
#include "library/core/best_image.h"
#include "library/win/icon_library_window.h"
#include "library/win/image_icon.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"

using namespace quenby;

namespace {

std::filesystem::path SystemShell32() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(folder) / L"shell32.dll";
}

// Median seconds of `runs` loads.
double TimeLoads(library::IconLibraryWindow& window, const std::filesystem::path& file, int runs) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    window.LoadIconFile(file);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two halves of a load on their own: reading every group icon, and
// making the list pictures.
void PrintBreakdown(const std::filesystem::path& file) {
  icons::ModuleResources resources;
  resources.file(file);
  resources.GetResourceTypes();
  const int type = resources.IndexOfResourceType(14);
  if (type == 0) return;
  resources.GetResourceNames(type);
  resources.UnloadModule();
  auto start = std::chrono::steady_clock::now();
  std::vector<icons::IconFile> icons(static_cast<std::size_t>(resources.ResourceNameCount(type)));
  for (int i = 1; i <= static_cast<int>(icons.size()); ++i) {
    const icons::ResourceKey name = resources.ResourceName(type, i);
    if (const auto* number = std::get_if<std::int32_t>(&name)) {
      icons::LoadIconFromEXE(icons[static_cast<std::size_t>(i - 1)], file, *number, {});
    } else {
      icons::LoadIconFromEXE(icons[static_cast<std::size_t>(i - 1)], file, 0, std::get<std::string>(name));
    }
  }
  const double reading = Since(start);
  start = std::chrono::steady_clock::now();
  WindowDC screen(nullptr);
  for (const icons::IconFile& icon : icons) {
    library::MakeImageIcon(icon, screen.get(), library::BestImageIndex(icon, 48, true));
  }
  std::printf("  %ls: reading the icons %.4f s, making the pictures %.4f s\n", file.filename().c_str(), reading,
              Since(start));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ComApartment com;
  const std::filesystem::path collections =
      argc > 1 ? std::filesystem::path(argv[1]) : ProgramFolder() / L"Collections";
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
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
  std::printf("%-22s %6s %10s %12s   (median of %d loads)\n", "file", "icons", "seconds", "icons/s", runs);
  for (const auto& file : files) {
    const double seconds = TimeLoads(window, file, runs);
    std::printf("%-22ls %6d %10.4f %12.0f\n", file.filename().c_str(), window.IconCount(), seconds,
                seconds > 0 ? window.IconCount() / seconds : 0.0);
  }
  PrintBreakdown(files.front());
  window.Destroy();
  return 0;
}
