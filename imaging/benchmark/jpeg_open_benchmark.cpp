// Opening a large JPEG for the icon creator, under the real system: GDI+
// decoding it whole (how the picture editor opened it before), WIC decoding it
// whole, and what the editor now does (at the decoder's smallest scale that
// keeps kDecodeDetailSide, reduced after decoding where the decoder cannot
// scale). Median wall-clock seconds of several runs each, taken in turn.
//
//   jpeg_open_benchmark FILE.jpg [runs, default 7]
#include <windows.h>
#include <objbase.h>
// GDI+ needs the min and max that NOMINMAX takes away from windows.h.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "imaging/core/working_copy.h"
#include "imaging/win/picture_loader.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// GDI+ decoding the file into 32-bit rows, as the editor's loader did.
std::int64_t DecodeWithGdiplus(const std::wstring& path) {
  Gdiplus::Bitmap bitmap(path.c_str());
  Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
  Gdiplus::BitmapData data{};
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return 0;
  bitmap.UnlockBits(&data);
  return std::int64_t{all.Width} * all.Height;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: jpeg_open_benchmark FILE.jpg [runs]\n");
    return 2;
  }
  const std::wstring path = argv[1];
  const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 7;
  ULONG_PTR token = 0;
  const Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);

  using quenby::imaging::DecodedPicture;
  std::int64_t gdiplusPixels = 0;
  DecodedPicture whole, reduced;
  const std::function<void()> ways[] = {
      [&] { gdiplusPixels = DecodeWithGdiplus(path); },
      [&] { whole = quenby::imaging::LoadPictureFile(path, quenby::imaging::kMaxWorkingSide, 0); },
      [&] {
        reduced = quenby::imaging::LoadPictureFile(path, quenby::imaging::kMaxWorkingSide,
                                                   quenby::imaging::kDecodeDetailSide);
      },
  };
  std::vector<double> seconds[3];
  for (int run = 0; run < runs; ++run) {
    for (int way = 0; way < 3; ++way) {
      const auto start = Clock::now();
      ways[way]();
      seconds[way].push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
  }
  Gdiplus::GdiplusShutdown(token);
  const double gdiplus = Median(seconds[0]), wic = Median(seconds[1]), ours = Median(seconds[2]);
  std::printf("GDI+, whole:              %7.3f s  (%lld pixels)\n", gdiplus, static_cast<long long>(gdiplusPixels));
  std::printf("WIC, whole:               %7.3f s  (%d x %d)\n", wic, whole.pixels.Width(), whole.pixels.Height());
  std::printf("the editor's open:        %7.3f s  (%d x %d, %s)\n", ours, reduced.pixels.Width(),
              reduced.pixels.Height(),
              reduced.scaling == quenby::imaging::DecodeScaling::WhileDecoding   ? "scaled by the decoder"
              : reduced.scaling == quenby::imaging::DecodeScaling::AfterDecoding ? "reduced after decoding"
                                                                                 : "whole");
  std::printf("GDI+ whole / the editor's open: %.1fx\n", gdiplus / ours);
  return 0;
}
