#pragma once
// Small pictures for tests, written as rows of (blue, green, red, alpha)
// pixels in memory order (row 0 first, the bottom line).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "imaging/core/pixel_view.h"

namespace quenby::testing {

using Bgra = std::array<std::uint8_t, 4>;

inline imaging::AlphaPixels MakePicture(std::int32_t width, std::int32_t height, std::initializer_list<Bgra> pixels) {
  imaging::AlphaPixels picture(width, height);
  std::uint8_t* p = picture.View().bits;
  // The list must hold exactly width x height pixels; its length is not checked here.
  for (const Bgra& pixel : pixels) {
    for (std::uint8_t byte : pixel) *p++ = byte;
  }
  return picture;
}

inline imaging::AlphaPixels UniformPicture(std::int32_t width, std::int32_t height, Bgra pixel) {
  imaging::AlphaPixels picture(width, height);
  std::uint8_t* p = picture.View().bits;
  // The product is taken in 64 bits, so large sides cannot overflow it.
  for (std::int64_t i = 0; i < std::int64_t{width} * height; ++i) {
    for (std::uint8_t byte : pixel) *p++ = byte;
  }
  return picture;
}

inline Bgra PixelAt(const imaging::ConstPixelView& view, std::int32_t x, std::int32_t row) {
  const std::uint8_t* p = view.Pixel(x, row);
  return {p[0], p[1], p[2], p[3]};
}

inline std::vector<Bgra> AllPixels(const imaging::ConstPixelView& view) {
  std::vector<Bgra> pixels;
  for (std::int32_t r = 0; r < view.height; ++r) {
    for (std::int32_t x = 0; x < view.width; ++x) pixels.push_back(PixelAt(view, x, r));
  }
  return pixels;
}

// A logo as the icon creator makes it: a soft-edged disc whose colour runs
// from blue to orange, a ring of another colour, transparent around them;
// fully transparent pixels are four zero bytes.
inline imaging::AlphaPixels Logo(int side) {
  imaging::AlphaPixels picture(side, side);
  const double centre = side / 2.0, radius = side * 0.42;
  for (std::int32_t r = 0; r < side; ++r) {
    for (std::int32_t x = 0; x < side; ++x) {
      const double d = std::hypot(x + 0.5 - centre, r + 0.5 - centre);
      const double coverage = std::clamp(radius - d + 0.5, 0.0, 1.0);
      const bool ring = std::abs(d - radius * 0.6) < side * 0.03;
      const auto alpha = static_cast<std::uint8_t>(std::lround(coverage * 255));
      if (alpha == 0) continue;
      std::uint8_t* p = picture.View().Pixel(x, r);
      p[0] = ring ? 250 : static_cast<std::uint8_t>(230 - x * 200 / side);
      p[1] = ring ? 250 : static_cast<std::uint8_t>(90 + r * 60 / side);
      p[2] = ring ? 250 : static_cast<std::uint8_t>(20 + x * 220 / side);
      p[3] = alpha;
    }
  }
  return picture;
}

}  // namespace quenby::testing
