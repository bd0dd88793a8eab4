#pragma once
// The icon creator works on a copy of the picture no larger than it needs:
// an icon is at most 256 pixels a side, and 4096 leaves room to crop.
#include <cstdint>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

inline constexpr std::int32_t kMaxWorkingSide = 4096;
// A picture whose decoder can scale it while decoding (JPEG) is opened no
// smaller than this on its long side: four times the largest icon, so that a
// crop of a quarter of it still gives the 256 image at full detail.
inline constexpr std::int32_t kDecodeDetailSide = 1024;

// The width of the working copy of a width x height picture: the long side
// at maxSide, the height following as the resampler rounds it; width itself
// when the picture is within the bound or cannot narrow further.
std::int32_t WorkingWidth(std::int32_t width, std::int32_t height, std::int32_t maxSide = kMaxWorkingSide);

// The picture itself when neither side is longer than maxSide; otherwise a
// copy reduced by averaging (alpha kept) until its long side is maxSide, and
// the picture given is released. A side already down to one pixel stays.
AlphaPixels BoundedWorkingCopy(AlphaPixels picture, std::int32_t maxSide = kMaxWorkingSide);

}  // namespace quenby::imaging
