#pragma once
// Layout units: windows lay their controls out in pixels at 96 DPI (or in
// twips, converted to those pixels once); one function scales such pixels for
// the monitor's DPI (rounding to nearest, like MulDiv).
//
//   int width = ScaleForDpi(497, dpi);            // 621 at 120 DPI
//   Rect96 box = TwipsRect(120, 240, 1215, 375);  // {8, 16, 81, 25}
namespace quenby {

constexpr unsigned kBaseDpi = 96;
// A twip is 1/1440 inch: 15 of them make one pixel at 96 DPI.
constexpr int kTwipsPerPixel96 = 1440 / static_cast<int>(kBaseDpi);

constexpr int ScaleForDpi(int pixels96, unsigned dpi) {
  const long long scaled = static_cast<long long>(pixels96) * dpi;
  const long long half = kBaseDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kBaseDpi : -((-scaled + half) / kBaseDpi));
}

// The inverse: device pixels at a DPI back to 96-DPI pixels, rounded to nearest.
constexpr int UnscaleForDpi(int pixels, unsigned dpi) {
  if (dpi == 0) return pixels;
  const long long scaled = static_cast<long long>(pixels) * kBaseDpi;
  const long long half = dpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / dpi : -((-scaled + half) / dpi));
}

// Twips to 96-DPI pixels, rounded to nearest (half a pixel rounds away from 0).
constexpr int TwipsToPixels96(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel96 / 2) / kTwipsPerPixel96
                    : -((-twips + kTwipsPerPixel96 / 2) / kTwipsPerPixel96);
}

struct Size96 {
  int width = 0;
  int height = 0;
};

// A rectangle in 96-DPI pixels, as windows lay out their controls.
struct Rect96 {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// A rectangle given in twips (left, top, width, height), in 96-DPI pixels.
// Edges are rounded, not sizes, so that neighbours that touch in twips touch
// in pixels too.
constexpr Rect96 TwipsRect(int left, int top, int width, int height) {
  const int x = TwipsToPixels96(left);
  const int y = TwipsToPixels96(top);
  return {x, y, TwipsToPixels96(left + width) - x, TwipsToPixels96(top + height) - y};
}

}  // namespace quenby
