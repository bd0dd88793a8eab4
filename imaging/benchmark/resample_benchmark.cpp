// Resampling speed: a 400 x 400 and a 4000 x 4000 picture, each an opaque
// disc and a picture of mixed transparency (the large one also with holes:
// every tenth pixel transparent at random), scaled to every icon size.
// Beside each figure, in the same run:
//   - one plain read pass over the source (the floor any resampler pays), and
//     the resampler's time as a multiple of it;
//   - ImageMagick doing the same work ("-filter Box -resize": each target
//     pixel the average of its source square) with as many threads as ours,
//     and its time as a multiple of ours; then its default "-resize" (a cubic
//     filter with four times the support, more work) on a second, labelled line.
// Build it as the program ships (RelWithDebInfo: -O2), see the README.
//
//   resample_benchmark [folder for the ImageMagick input, default /tmp]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "imaging/core/alpha_resample.h"

namespace {

// Times are wall-clock: a large picture is resampled on two threads, and the
// program's user waits for both. The ratios pair figures taken in turn, so
// that a machine whose speed drifts touches both sides alike.
using Clock = std::chrono::steady_clock;

double Seconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

constexpr std::int32_t kIconSizes[] = {16, 24, 32, 48, 64, 72, 96, 128, 256};

enum class Kind { Opaque, Mixed, Holes };

const char* KindName(Kind kind) {
  return kind == Kind::Opaque  ? "opaque disc"
         : kind == Kind::Mixed ? "picture of mixed transparency"
                               : "picture of mixed transparency, every tenth pixel a hole";
}

// What the icon creator sees: an opaque shape on fully transparent pixels,
// or a picture with its own alpha: a soft-edged disc whose alpha falls from
// the middle outwards, crossed by translucent bands, on fully transparent
// pixels; with holes, a tenth of its pixels (chosen at random) transparent
// too, so that few groups of pixels are wholly transparent or opaque.
quenby::imaging::AlphaPixels MakeTestPicture(std::int32_t side, Kind kind) {
  quenby::imaging::AlphaPixels picture(side, side);
  const double centre = side / 2.0, radius = side * 0.45;
  std::uint32_t random = 30;
  for (std::int32_t r = 0; r < side; ++r) {
    for (std::int32_t x = 0; x < side; ++x) {
      const double distance = std::hypot(x - centre, r - centre);
      if (distance > radius) continue;
      std::uint8_t* p = picture.View().Pixel(x, r);
      p[0] = static_cast<std::uint8_t>(x * 255 / side);
      p[1] = static_cast<std::uint8_t>(r * 255 / side);
      p[2] = static_cast<std::uint8_t>((x + r) * 127 / side);
      p[3] = 255;
      if (kind == Kind::Opaque) continue;
      const double fall = std::min(1.0, 2 * (radius - distance) / radius);
      const bool band = (x * 12 / side) % 3 == 1;
      p[3] = static_cast<std::uint8_t>(std::lround(fall * (band ? 110 : 255)));
      random = random * 1664525u + 1013904223u;
      if (kind == Kind::Holes && (random >> 8) % 10 == 0) std::memset(p, 0, 4);
    }
  }
  return picture;
}

// PAM with alpha, rows top-down, colour in RGB order.
void WritePam(const quenby::imaging::AlphaPixels& picture, const std::filesystem::path& path) {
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

// Every byte of the picture read once, in memory order, and folded into a sum
// that is printed, so that the compiler cannot drop the reads.
std::uint64_t ReadPass(const quenby::imaging::AlphaPixels& picture) {
  const std::vector<std::uint8_t>& bytes = picture.Bytes();
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    sum += word;
  }
  return sum;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct OursAndRead {
  double ours = 0, read = 0, ratio = 0;
};

// Median seconds of one resample and of one read pass, taken in turn for at
// least a second, and the median of the ratio of each pair: a change in
// the machine's speed then touches both sides of a ratio alike.
OursAndRead TimeOursAndRead(const quenby::imaging::AlphaPixels& picture, std::int32_t size, std::uint64_t& checksum) {
  std::vector<double> ours, read, ratios;
  const auto start = Clock::now();
  do {
    const double t0 = Seconds();
    checksum += ReadPass(picture);
    const double t1 = Seconds();
    checksum += quenby::imaging::AlphaResample(picture.View(), size).Bytes()[0];
    const double t2 = Seconds();
    read.push_back(t1 - t0);
    ours.push_back(t2 - t1);
    ratios.push_back(ours.back() / read.back());
  } while (ours.size() < 5 || Clock::now() - start < std::chrono::seconds(1));
  return {Median(ours), Median(read), Median(ratios)};
}

// One convert run with two threads, as ours; false when it fails.
bool RunConvert(const std::string& arguments) {
  const std::string command = "MAGICK_THREAD_LIMIT=2 convert -limit thread 2 " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Seconds for one convert run (best of three, to skip cold caches); -1 when it fails.
double TimeConvert(const std::string& arguments) {
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    const double start = Seconds();
    if (!RunConvert(arguments)) return -1;
    best = std::min(best, Seconds() - start);
  }
  return best;
}

// Milliseconds of one resize by ImageMagick: several resizes in one convert
// run, so that starting the program and opening the picture are paid once and
// then taken off (`overhead`: the same run without resizes); -1 when convert
// fails or the difference is lost in the noise.
double ConvertResizeMs(const std::filesystem::path& input, const char* filter, std::int32_t size, int repeats,
                       double overhead) {
  std::string arguments = input.string();
  for (int i = 0; i < repeats; ++i) {
    arguments += std::string(" \\( -clone 0 ") + filter + "-resize " + std::to_string(size) + "x" +
                 std::to_string(size) + "! \\)";
  }
  const double total = TimeConvert(arguments + " null:");
  return total <= overhead ? -1 : (total - overhead) / repeats * 1e3;
}

void PrintConvert(const char* label, double convertMs, double oursMs) {
  if (convertMs < 0) {
    std::printf(" %-12s %9s %8s", label, "n/a", "");
  } else {
    std::printf(" %-12s %9.3f %7.1fx", label, convertMs, convertMs / oursMs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp";
  const bool haveConvert = std::system("command -v convert >/dev/null 2>&1") == 0;
  if (!haveConvert) std::printf("ImageMagick's convert was not found: only our figures are shown.\n");

  std::uint64_t checksum = 0;
  for (const auto& [side, kind] :
       {std::pair{400, Kind::Opaque}, std::pair{4000, Kind::Opaque}, std::pair{400, Kind::Mixed},
        std::pair{4000, Kind::Mixed}, std::pair{4000, Kind::Holes}}) {
    quenby::imaging::AlphaPixels picture = MakeTestPicture(side, kind);
    const double megapixels = double(side) * side / 1e6;
    // ImageMagick's own pixel cache format: opening it maps the pixels
    // instead of decoding them, so what is left to time is the resize.
    const std::filesystem::path pam =
        folder / ("resample_benchmark_" + std::to_string(side) + "_" + std::to_string(int(kind)) + ".pam");
    const std::filesystem::path input = std::filesystem::path(pam).replace_extension(".mpc");
    const std::filesystem::path cache = std::filesystem::path(pam).replace_extension(".cache");
    double overhead = 0;
    bool convertOk = haveConvert;
    if (convertOk) {
      WritePam(picture, pam);
      convertOk = RunConvert(pam.string() + " " + input.string());
      overhead = convertOk ? TimeConvert(input.string() + " null:") : 0;
      std::filesystem::remove(pam);
      if (!convertOk) std::printf("convert could not prepare its input: only our figures are shown.\n");
    }
    std::printf("\n%d x %d %s (%.2f megapixels), times in ms\n", side, side, KindName(kind), megapixels);
    std::printf("%5s %6s %8s %8s %6s %10s", "size", "path", "read", "ours", "/read", "ours MP/s");
    if (convertOk) std::printf(" %-12s %9s %8s", "ImageMagick", "ms", "IM/ours");
    std::printf("\n");
    const int repeats = side < 1000 ? 20 : 3;
    for (std::int32_t size : kIconSizes) {
      const quenby::imaging::ResampleSize target = quenby::imaging::ResampledSize(side, side, size);
      const bool blocks = side % target.width == 0 && side % target.height == 0;
      const OursAndRead t = TimeOursAndRead(picture, size, checksum);
      std::printf("%5d %6s %8.3f %8.3f %5.1fx %10.1f", size, blocks ? "block" : "area", t.read * 1e3, t.ours * 1e3,
                  t.ratio, megapixels / t.ours);
      if (convertOk) {
        PrintConvert("-filter Box", ConvertResizeMs(input, "-filter Box ", size, repeats, overhead), t.ours * 1e3);
        std::printf("\n%45s", "");
        PrintConvert("default", ConvertResizeMs(input, "", size, repeats, overhead), t.ours * 1e3);
      }
      std::printf("\n");
      std::fflush(stdout);
    }
    if (convertOk) {
      std::printf("ImageMagick times exclude %.1f ms of starting convert and opening the picture.\n", overhead * 1e3);
      std::filesystem::remove(input);
      std::filesystem::remove(cache);
    }
  }
  std::printf("\n(checksum %llu)\n", static_cast<unsigned long long>(checksum));
  return 0;
}
