#include "imaging/core/working_copy.h"

#include <algorithm>

#include "imaging/core/alpha_resample.h"

namespace quenby::imaging {

std::int32_t WorkingWidth(std::int32_t width, std::int32_t height, std::int32_t maxSide) {
  if (std::max(width, height) <= maxSide) return width;
  // The resampler keeps the ratio and rounds the height up: a width of
  // maxSide x width / height, rounded down, keeps the height within maxSide.
  const std::int64_t newWidth =
      width >= height ? maxSide : std::max<std::int64_t>(1, std::int64_t{maxSide} * width / height);
  return static_cast<std::int32_t>(newWidth);
}

AlphaPixels BoundedWorkingCopy(AlphaPixels picture, std::int32_t maxSide) {
  const std::int32_t newWidth = WorkingWidth(picture.Width(), picture.Height(), maxSide);
  if (std::max(picture.Width(), picture.Height()) <= maxSide) return picture;
  return AlphaResample(picture.View(), newWidth);
}

}  // namespace quenby::imaging
