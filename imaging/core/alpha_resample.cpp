#include "imaging/core/alpha_resample.h"

#include <limits>
#include <new>

#include "imaging/core/resample_paths.h"
#include "platform/core/error.h"

namespace quenby::imaging {
namespace {

[[noreturn]] void Fail(std::string description) {
  // 5: "Invalid procedure call or argument", the number the class's callers know.
  throw ObjectError(5, std::move(description), ErrorSource("cDIBSection"));
}

}  // namespace

ResampleSize ResampledSize(std::int32_t width, std::int32_t height, std::int32_t newWidth) {
  if (newWidth < 1) Fail("The new width must be at least 1 pixel.");
  if (width <= 0 || height <= 0) Fail("The picture to resample is empty.");
  // Below 2^32 pixels no band of rows summed at once is taller than 65,536
  // rows, which keeps the exact sums within 32 bits.
  if (std::int64_t{width} * height >= std::int64_t{1} << 32) Fail("The picture to resample is too large.");
  const std::int64_t t = std::int64_t{newWidth} * height;
  const std::int64_t newHeight = t / width + (t % width != 0 ? 1 : 0);
  if (newHeight > std::numeric_limits<std::int32_t>::max() / 4 / newWidth) {
    Fail("The resampled picture would be too large.");
  }
  return {newWidth, static_cast<std::int32_t>(newHeight)};
}

void ResampleInto(const ConstPixelView& source, const PixelView& target) {
  const ResampleSize size = ResampledSize(source.Empty() ? 0 : source.width, source.height, target.width);
  if (target.bits == nullptr || target.width != size.width || target.height != size.height) {
    Fail("The target picture does not have the resampled size.");
  }
  const bool wholeBlocks = source.height % target.height == 0 && source.width % target.width == 0;
  try {
    if (target.width > source.width) {
      EnlargeResample(source, target);
    } else if (wholeBlocks) {
      BlockResample(source, target);
    } else {
      AreaResample(source, target);
    }
  } catch (const std::bad_alloc&) {
    // The working buffers of a very large picture.
    throw ObjectError(7, "Out of memory", ErrorSource("cDIBSection"));
  }
}

AlphaPixels AlphaResample(const ConstPixelView& source, std::int32_t newWidth) {
  const ResampleSize size = ResampledSize(source.Empty() ? 0 : source.width, source.height, newWidth);
  AlphaPixels target(size.width, size.height);
  ResampleInto(source, target.View());
  return target;
}

}  // namespace quenby::imaging
