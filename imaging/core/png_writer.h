#pragma once
// A picture as a PNG file: 8-bit RGBA, not interlaced, each row behind the
// filter that suits it and the whole deflated by zlib at its best level.
// Deflate stores a block as it is when it would not shrink, so the file is
// never much larger than the raw pixels (a few bytes a row and a block).
#include <cstdint>
#include <vector>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

std::vector<std::uint8_t> EncodePng(const ConstPixelView& picture);

}  // namespace quenby::imaging
