// Resampling speed: a 400 x 400 and a 4000 x 4000 picture scaled to every
// standard icon size, in megapixels of source per second, beside ImageMagick's
// "convert -resize" on the same picture and sizes, limited to one thread.
//
//   resample_benchmark [folder for the ImageMagick input, default /tmp]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "imaging/core/alpha_resample.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int32_t kIconSizes[] = {16, 24, 32, 48, 64, 72, 96, 128};

// What the icon creator sees: an opaque shape on fully transparent pixels.
quenby::AlphaPixels MakeTestPicture(std::int32_t side) {
  quenby::AlphaPixels picture(side, side);
  const double centre = side / 2.0, radius = side * 0.45;
  for (std::int32_t r = 0; r < side; ++r) {
    for (std::int32_t x = 0; x < side; ++x) {
      if (std::hypot(x - centre, r - centre) > radius) continue;
      std::uint8_t* p = picture.View().Pixel(x, r);
      p[0] = static_cast<std::uint8_t>(x * 255 / side);
      p[1] = static_cast<std::uint8_t>(r * 255 / side);
      p[2] = static_cast<std::uint8_t>((x + r) * 127 / side);
      p[3] = 255;
    }
  }
  return picture;
}

// PAM with alpha, rows top-down, colour in RGB order.
void WritePam(const quenby::AlphaPixels& picture, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P7\nWIDTH " << picture.Width() << "\nHEIGHT " << picture.Height()
      << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  for (std::int32_t r = picture.Height() - 1; r >= 0; --r) {
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* p = picture.View().Pixel(x, r);
      const char rgba[4] = {char(p[2]), char(p[1]), char(p[0]), char(p[3])};
      out.write(rgba, 4);
    }
  }
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Seconds for one resample, averaged over enough runs to last a quarter second.
double TimeOurs(const quenby::AlphaPixels& picture, std::int32_t size) {
  int runs = 0;
  const auto start = Clock::now();
  do {
    quenby::AlphaResample(picture.View(), size);
    ++runs;
  } while (Clock::now() - start < std::chrono::milliseconds(250));
  return Seconds(Clock::now() - start) / runs;
}

// Seconds for one convert run (best of three, to skip cold caches).
double TimeConvert(const std::string& arguments) {
  const std::string command = "MAGICK_THREAD_LIMIT=1 convert " + arguments + " >/dev/null 2>&1";
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp";
  const bool haveConvert = std::system("command -v convert >/dev/null 2>&1") == 0;
  if (!haveConvert) std::printf("ImageMagick's convert was not found: only our figures are shown.\n");

  for (std::int32_t side : {400, 4000}) {
    quenby::AlphaPixels picture = MakeTestPicture(side);
    const double megapixels = double(side) * side / 1e6;
    const std::filesystem::path input = folder / ("resample_benchmark_" + std::to_string(side) + ".pam");
    double decode = 0;
    if (haveConvert) {
      WritePam(picture, input);
      // Reading the file is part of every convert run; measured alone and taken off.
      decode = TimeConvert(input.string() + " null:");
    }
    std::printf("\n%d x %d source (%.2f megapixels), one thread\n", side, side, megapixels);
    std::printf("%6s %12s %10s %16s %12s\n", "size", "ours ms", "ours MP/s", "ImageMagick ms", "ratio");
    // Several resizes in one convert run, so that starting the program and
    // reading the file are paid once and then taken off.
    const int repeats = side < 1000 ? 20 : 3;
    for (std::int32_t size : kIconSizes) {
      const double ours = TimeOurs(picture, size);
      std::printf("%6d %12.3f %10.1f", size, ours * 1e3, megapixels / ours);
      if (haveConvert) {
        std::string arguments = input.string();
        for (int i = 0; i < repeats; ++i) {
          arguments += " \\( -clone 0 -resize " + std::to_string(size) + "x" + std::to_string(size) + "! \\)";
        }
        const double total = TimeConvert(arguments + " null:");
        const double resize = std::max(total - decode, 1e-6) / repeats;
        std::printf(" %16.3f %11.1fx", resize * 1e3, resize / ours);
      }
      std::printf("\n");
    }
    if (haveConvert) {
      std::printf("ImageMagick times exclude %.1f ms of reading the file; ratio = ImageMagick / ours.\n",
                  decode * 1e3);
      std::filesystem::remove(input);
    }
  }
  return 0;
}
