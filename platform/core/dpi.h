#pragma once
// Layout units: the Parts give positions in pixels at 96 DPI; one function
// scales them for the monitor's DPI (rounding to nearest, like MulDiv).
//
//   int width = ScaleForDpi(497, dpi);   // 621 at 120 DPI
namespace quenby {

constexpr unsigned kBaseDpi = 96;

constexpr int ScaleForDpi(int pixels96, unsigned dpi) {
  const long long scaled = static_cast<long long>(pixels96) * dpi;
  const long long half = kBaseDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kBaseDpi : -((-scaled + half) / kBaseDpi));
}

struct Size96 {
  int width = 0;
  int height = 0;
};

// A rectangle in 96-DPI pixels, as the Parts give them.
struct Rect96 {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

}  // namespace quenby
