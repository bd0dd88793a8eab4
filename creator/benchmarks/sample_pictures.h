#pragma once
// Pictures the icon creator benchmarks make for themselves: a logo with
// anti-aliased transparency, a photo-like picture and line art.
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/core/pixel_view.h"

namespace quenby::creator::benchmarks {

struct SamplePicture {
  std::string name;
  imaging::AlphaPixels pixels;
};

// A soft-shaded disc with a ring and a rounded square cut from it, edges
// anti-aliased (16 samples a pixel), on transparent pixels.
imaging::AlphaPixels MakeLogo(std::int32_t side);
// Opaque: a sky-to-ground gradient, smooth hills, fine texture and small
// sharp details, as a photograph has at every scale.
imaging::AlphaPixels MakePhoto(std::int32_t width, std::int32_t height);
// Dark strokes of one to three pixels (anti-aliased) on opaque white.
imaging::AlphaPixels MakeLineArt(std::int32_t side);

// The three, square.
std::vector<SamplePicture> SamplePictures(std::int32_t side);

// An uncompressed 32-bit Targa (rows bottom-up, as in memory), which both our reader and ImageMagick read.
std::vector<std::uint8_t> EncodeTarga(const imaging::ConstPixelView& picture);

}  // namespace quenby::creator::benchmarks
