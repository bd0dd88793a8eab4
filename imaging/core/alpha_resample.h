#pragma once
// Scaling of an alpha picture to a new width, keeping the aspect ratio. Whole
// blocks of source pixels are averaged; any other ratio spreads each source
// pixel over the target pixels its scaled square touches and normalises by
// the area ratio at the end.
#include <cstdint>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

struct ResampleSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The target size for a source of width x height scaled to newWidth: the
// height is rounded up. Throws ObjectError when newWidth < 1, the source is
// empty or the target height does not fit a 32-bit size.
ResampleSize ResampledSize(std::int32_t width, std::int32_t height, std::int32_t newWidth);

// Writes the scaled source into `target`, which must be of ResampledSize and
// hold only zero bytes. The source is not changed.
void ResampleInto(const ConstPixelView& source, const PixelView& target);

// ResampledSize and ResampleInto into a new picture.
AlphaPixels AlphaResample(const ConstPixelView& source, std::int32_t newWidth);

}  // namespace quenby::imaging
