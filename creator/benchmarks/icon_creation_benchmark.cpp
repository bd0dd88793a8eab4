// The whole job, picture file to a 7-size icon (256, 128, 64, 48, 32, 24 and
// 16), ours against ImageMagick on the same pictures in the same run: a logo
// with anti-aliased transparency (1024 x 1024), a photo-like picture
// (3000 x 2000) and line art (1024 x 1024), each an uncompressed 32-bit Targa
// that both read.
//   ours        read the file, make the working copy, make and write the icon
//               (ReadPicture, BoundedWorkingCopy, WriteIconFile), in this process;
//   convert     "convert in.tga -define icon:auto-resize=256,...,16 out.ico",
//               one process a picture;
//   mogrify     the same for all pictures in one process (the peer's best use),
//               against ours for all of them.
// Wall-clock medians of several runs taken in turn; both sides may use two
// threads (MAGICK_THREAD_LIMIT=2), as on a two-core machine. Then the sizes
// of the icons each wrote.
//
//   icon_creation_benchmark [folder for the pictures and icons, default /tmp] [runs, default 7]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "creator/benchmarks/sample_pictures.h"
#include "creator/core/icon_pipeline.h"
#include "imaging/core/picture_reader.h"
#include "imaging/core/working_copy.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr const char* kMagickThreads = "MAGICK_THREAD_LIMIT=2 ";
constexpr const char* kAutoResize = " -define icon:auto-resize=256,128,64,48,32,24,16 ";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

quenby::creator::IconSizeChoice SevenSizes() {
  quenby::creator::IconSizeChoice choice;
  choice.checked = {true, true, true, true, false, true, false, false, true, true};  // 16-64, 128, 256
  return choice;
}

// Ours, as the creator does it; false when the icon was not written.
bool MakeOurs(const fs::path& input, const fs::path& output) {
  const std::vector<std::uint8_t> bytes = FileBytes(input);
  const quenby::imaging::AlphaPixels picture =
      quenby::imaging::BoundedWorkingCopy(quenby::imaging::ReadPicture(bytes, "tga"));
  fs::remove(output);  // a fresh icon each time, not one merged into the last
  return quenby::creator::WriteIconFile(picture.View(), SevenSizes(), output).outcome ==
         quenby::creator::WriteIconOutcome::Written;
}

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

template <typename Job>
double Seconds(const Job& job, bool& ok) {
  const auto start = Clock::now();
  ok = job() && ok;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = fs::path(argc > 1 ? argv[1] : "/tmp") / "icon_creation_benchmark";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  fs::create_directories(folder / "mogrify");
  struct Picture {
    std::string name;
    fs::path input;
  };
  std::vector<Picture> pictures;
  {
    namespace samples = quenby::creator::benchmarks;
    const std::pair<const char*, quenby::imaging::AlphaPixels> made[] = {{"logo", samples::MakeLogo(1024)},
                                                                         {"photo", samples::MakePhoto(3000, 2000)},
                                                                         {"lineart", samples::MakeLineArt(1024)}};
    for (const auto& [name, pixels] : made) {
      const fs::path input = folder / (std::string(name) + ".tga");
      const std::vector<std::uint8_t> tga = samples::EncodeTarga(pixels.View());
      std::ofstream(input, std::ios::binary)
          .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
      pictures.push_back({name, input});
    }
  }
  const bool haveConvert = Run("{ command -v convert && command -v mogrify; }");
  if (!haveConvert) std::printf("ImageMagick was not found: only our figures are shown.\n");

  bool ok = true;
  std::vector<std::vector<double>> ours(pictures.size()), theirs(pictures.size());
  std::vector<double> oursAll, mogrifyAll;
  std::string mogrify =
      std::string(kMagickThreads) + "mogrify -path " + (folder / "mogrify").string() + " -format ico" + kAutoResize;
  for (const Picture& p : pictures) mogrify += " " + p.input.string();
  for (int run = 0; run < runs; ++run) {
    double all = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const fs::path out = folder / (pictures[i].name + "_ours.ico");
      ours[i].push_back(Seconds([&] { return MakeOurs(pictures[i].input, out); }, ok));
      all += ours[i].back();
      if (haveConvert) {
        const std::string convert = std::string(kMagickThreads) + "convert " + pictures[i].input.string() +
                                    kAutoResize + (folder / (pictures[i].name + "_imagemagick.ico")).string();
        theirs[i].push_back(Seconds([&] { return Run(convert); }, ok));
      }
    }
    oursAll.push_back(all);
    if (haveConvert) mogrifyAll.push_back(Seconds([&] { return Run(mogrify); }, ok));
  }
  if (!ok) std::printf("A run failed: the figures below are not to be trusted.\n");

  std::printf("picture to a 7-size icon, median of %d runs, seconds\n", runs);
  std::printf("%-8s %9s %9s %8s %12s %12s\n", "picture", "ours", "convert", "IM/ours", "ours bytes", "IM bytes");
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const double o = Median(ours[i]);
    const auto oursSize = fs::file_size(folder / (pictures[i].name + "_ours.ico"));
    if (haveConvert) {
      const double t = Median(theirs[i]);
      const auto theirSize = fs::file_size(folder / (pictures[i].name + "_imagemagick.ico"));
      std::printf("%-8s %9.3f %9.3f %7.1fx %12llu %12llu\n", pictures[i].name.c_str(), o, t, t / o,
                  static_cast<unsigned long long>(oursSize), static_cast<unsigned long long>(theirSize));
    } else {
      std::printf("%-8s %9.3f %9s %8s %12llu\n", pictures[i].name.c_str(), o, "", "",
                  static_cast<unsigned long long>(oursSize));
    }
  }
  if (haveConvert) {
    const double o = Median(oursAll), m = Median(mogrifyAll);
    std::printf("%-8s %9.3f %9.3f %7.1fx   (mogrify: all pictures in one process)\n", "all", o, m, m / o);
  }
  fs::remove_all(folder);
  return ok ? 0 : 1;
}
