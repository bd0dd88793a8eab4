#pragma once
// A picture as a PNG file: 8-bit RGBA, no filtering, the image data in
// stored deflate blocks (valid for every PNG reader, without a compression
// library; the size is the raw pixels' plus a few bytes a row).
#include <cstdint>
#include <vector>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

std::vector<std::uint8_t> EncodePng(const ConstPixelView& picture);

}  // namespace quenby::imaging
