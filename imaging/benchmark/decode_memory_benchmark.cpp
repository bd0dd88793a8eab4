// Peak memory of opening a very large picture for the icon creator: a
// 16000 x 16000 Targa in run-length packets, read whole and then reduced to
// the 4096-pixel working copy, against read reduced while it is decoded.
// Each way runs in a child process of its own, whose peak resident memory
// (getrusage's maxrss) is printed beside the working copy's size.
//
//   decode_memory_benchmark [side, default 16000]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "imaging/core/picture_reader.h"
#include "imaging/core/working_copy.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bands of colour, with a soft alpha ramp in every band so that the file
// mixes run packets with raw ones (about a tenth of the pixels raw).
Bytes LargeTarga(int side) {
  Bytes b(18, 0);
  b[2] = 10;  // true colour in packets
  b[12] = b[14] = std::uint8_t(side);
  b[13] = b[15] = std::uint8_t(side >> 8);
  b[16] = 32, b[17] = 8;  // 32 bits, 8 of them alpha
  for (int y = 0; y < side; ++y) {
    const std::uint8_t band = std::uint8_t(y / 64 * 37);
    int x = 0;
    while (x < side) {
      if (x % 1280 < 128) {
        const int count = std::min(128, side - x);
        b.push_back(std::uint8_t(count - 1));
        for (int i = 0; i < count; ++i) b.insert(b.end(), {band, std::uint8_t(x + i), 200, std::uint8_t(i * 2)});
        x += count;
      } else {
        const int count = std::min({128, side - x, 1280 - x % 1280});
        b.push_back(std::uint8_t(0x80 | (count - 1)));
        b.insert(b.end(), {band, 90, std::uint8_t(255 - band), 255});
        x += count;
      }
    }
  }
  return b;
}

// Runs `work` in a child; its peak resident memory in MiB, and seconds.
std::pair<double, double> Measure(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, seconds};
  return {double(usage.ru_maxrss) / 1024.0, seconds};  // maxrss is in KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quenby::imaging;
  const int side = argc > 1 ? std::atoi(argv[1]) : 16000;
  const Bytes file = LargeTarga(side);
  const double workingMiB = double(kMaxWorkingSide) * kMaxWorkingSide * 4 / (1 << 20);
  const double fileMiB = double(file.size()) / (1 << 20);
  std::printf("%d x %d Targa, %.1f MiB of packets; working copy %d x %d, %.0f MiB (3x: %.0f MiB)\n", side, side,
              fileMiB, kMaxWorkingSide, kMaxWorkingSide, workingMiB, 3 * workingMiB);
  const auto [baseline, baselineSeconds] = Measure([] {});
  std::printf("  the process with the file made, nothing read: %7.0f MiB peak\n", baseline);
  const auto [whole, wholeSeconds] = Measure([&] {
    const AlphaPixels copy = BoundedWorkingCopy(ReadPicture(file, "tga"));
    if (copy.Width() != kMaxWorkingSide) std::exit(1);
  });
  std::printf("  read whole, then reduced:                      %7.0f MiB peak (%.0f above), %.2f s\n", whole,
              whole - baseline, wholeSeconds);
  const auto [reduced, reducedSeconds] = Measure([&] {
    const AlphaPixels copy = BoundedWorkingCopy(ReadPicture(file, "tga", kMaxWorkingSide));
    if (copy.Width() != kMaxWorkingSide) std::exit(1);
  });
  std::printf("  reduced while decoded:                         %7.0f MiB peak (%.0f above), %.2f s\n", reduced,
              reduced - baseline, reducedSeconds);
  return 0;
}
