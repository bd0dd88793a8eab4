#include "imaging/core/working_copy.h"

#include <algorithm>

#include "imaging/core/alpha_resample.h"

namespace quenby::imaging {

AlphaPixels BoundedWorkingCopy(AlphaPixels picture, std::int32_t maxSide) {
  const std::int64_t width = picture.Width(), height = picture.Height();
  if (std::max(width, height) <= maxSide) return picture;
  // The resampler keeps the ratio and rounds the height up: a width of
  // maxSide x width / height, rounded down, keeps the height within maxSide.
  const std::int64_t newWidth = width >= height ? maxSide : std::max<std::int64_t>(1, maxSide * width / height);
  return AlphaResample(picture.View(), static_cast<std::int32_t>(newWidth));
}

}  // namespace quenby::imaging
