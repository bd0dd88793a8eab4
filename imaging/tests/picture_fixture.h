/*
 * Builds small pictures and reads them back as pixel values. The two makers write from the first
 * byte to the last without a gap, so they rely on rows of exactly width x 4 bytes. AllPixels reads
 * in that same order, and so gives back the list MakePicture was given.
 */
#pragma once
// Small pictures for tests, written as rows of (blue, green, red, alpha)
// pixels in memory order (row 0 first, the bottom line).
#include <array>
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

}  // namespace quenby::testing
