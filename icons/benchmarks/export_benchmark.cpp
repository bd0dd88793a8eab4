// Prints how fast every group icon of a module is written out as .ico files,
// as the icon library's export-all writes them: the module is read once and
// each group saved to a file of its own in a fresh folder.
//   export_benchmark module [runs]
// icons/benchmarks/run sets it beside wrestool -x -t14 -o writing the same files.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "icons/win/icon_source.h"

namespace {

std::wstring FileNameOf(const quenby::icons::ResourceKey& name) {
  if (const auto* number = std::get_if<std::int32_t>(&name)) return std::to_wstring(*number) + L".ico";
  return std::filesystem::path(std::get<std::string>(name)).wstring() + L".ico";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: export_benchmark module [runs]\n");
    return 2;
  }
  const std::filesystem::path module = argv[1];
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"quenby-export-benchmark";
  std::vector<double> seconds;
  std::size_t written = 0;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto start = std::chrono::steady_clock::now();
    const quenby::icons::IconSource source = quenby::icons::OpenIconSource(module);
    written = 0;
    for (std::size_t i = 0; i < source.GroupCount(); ++i) {
      quenby::icons::IconFile icon;
      source.LoadListed(i, icon);
      if (icon.ImageCount() > 0 && icon.SaveIcon(folder / FileNameOf(source.GroupName(i)))) ++written;
    }
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove_all(folder);
  std::ranges::sort(seconds);
  std::printf("export of %ls: %zu icon files written, median of %d runs %.4f s\n", module.c_str(), written, runs,
              seconds[seconds.size() / 2]);
  return written > 0 ? 0 : 1;
}
