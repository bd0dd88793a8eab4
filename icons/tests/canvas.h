#pragma once
// A 32-bit top-down memory bitmap selected into its own device context, for
// drawing into and reading pixels back.
#include <windows.h>

#include <cstdint>

#include "platform/win/handles.h"

namespace quenby::testing {

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill);
  HDC dc() const { return dc_.get(); }
  // The pixel as 0x00RRGGBB (alpha dropped).
  std::uint32_t Pixel(int x, int y) const;
  std::uint32_t* Row(int y) const { return bits_ + y * width_; }
  void Fill(COLORREF colour);
  bool AllPixelsAre(std::uint32_t rgb) const;

 private:
  int width_, height_;
  MemoryDC dc_;
  std::uint32_t* bits_ = nullptr;  // set by the section that bitmap_ makes
  GdiBitmap bitmap_;
  SelectGuard selected_;
};

inline constexpr std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

}  // namespace quenby::testing
