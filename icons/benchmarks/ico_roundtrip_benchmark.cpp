// Prints how fast a 100-image .ico loads and saves.
//   ico_roundtrip_benchmark [seconds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "icons/core/icon_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// 100 distinct images: 25 sizes from 8 to 248 pixels at 1, 4, 8 and 32 bits.
quenby::icons::IconFile HundredImages() {
  quenby::icons::IconFile icon;
  for (int size = 8; size <= 248; size += 10) {
    for (int bits : {1, 4, 8, 32}) icon.AddImages(size, size, bits);
  }
  return icon;
}

// The factor 100 relies on HundredImages. For example, 50 files in 2 seconds print as 25 files/s
// and 2500 images/s.
void Report(const char* what, int count, double seconds, double bytes) {
  std::printf("%-6s %8.1f files/s %10.1f images/s %8.1f MB/s\n", what, count / seconds, count * 100 / seconds,
              bytes * count / seconds / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  const double budget = argc > 1 ? std::atof(argv[1]) : 2.0;
  const auto folder = std::filesystem::temp_directory_path();
  const auto file = folder / "quenby-benchmark-100.ico";
  const auto copy = folder / "quenby-benchmark-100-copy.ico";
  quenby::icons::IconFile icon = HundredImages();
  // This save is not timed. It creates the file that the load test reads and whose size both MB/s
  // figures use.
  icon.SaveIcon(file);
  const double bytes = static_cast<double>(std::filesystem::file_size(file));
  std::printf("100-image icon: %.2f MB\n", bytes / 1e6);

  // Repeats a step until the budget is spent, and at least once, so the count and the elapsed time
  // suit the divisions in Report.
  auto measure = [&](auto step) {
    int count = 0;
    const auto start = Clock::now();
    std::chrono::duration<double> elapsed{};
    do {
      step();
      ++count;
      elapsed = Clock::now() - start;
    } while (elapsed.count() < budget);
    return std::pair{count, elapsed.count()};
  };
  quenby::icons::IconFile loaded;
  const auto [loads, loadSeconds] = measure([&] { loaded.LoadIcon(file); });
  Report("load", loads, loadSeconds, bytes);
  // Saves the icon that the load test left in memory, so the loads must run first. It writes to a
  // second file and leaves the source alone.
  const auto [saves, saveSeconds] = measure([&] { loaded.SaveIcon(copy); });
  Report("save", saves, saveSeconds, bytes);
  std::filesystem::remove(file);
  std::filesystem::remove(copy);
  // The exit code also checks the work: it is 0 only if the last load brought back all 100 images.
  return loaded.ImageCount() == 100 ? 0 : 1;
}
