#pragma once
// The picture editor saves as a Windows bitmap: 24 bits (colour only) or 32
// bits (alpha kept in the fourth byte, the alpha bitmap's own file layout).
#include <cstdint>
#include <vector>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

std::vector<std::uint8_t> EncodeBmp(const ConstPixelView& picture, int bitsPerPixel);

// 32 bits when some pixel is not fully opaque, otherwise 24.
int BmpDepthFor(const ConstPixelView& picture);

}  // namespace quenby::imaging
