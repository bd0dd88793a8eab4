#pragma once
// Scaling of an alpha picture to a new width, keeping the aspect ratio.
// Reductions average the source square under each target pixel, enlargements
// interpolate between source pixels; both weigh colour by alpha, so the
// result's colour is straight (not premultiplied) and a visible pixel keeps
// the colour of the source.
#include <cstdint>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

struct ResampleSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The target size for a source of width x height scaled to newWidth: the
// height is rounded up. Throws ObjectError when newWidth < 1, the source is
// empty or has 2^32 pixels or more, or the target height does not fit a
// 32-bit size.
ResampleSize ResampledSize(std::int32_t width, std::int32_t height, std::int32_t newWidth);

// Writes the scaled source into `target`, which must be of ResampledSize and
// hold only zero bytes. The source is not changed.
void ResampleInto(const ConstPixelView& source, const PixelView& target);

// ResampledSize and ResampleInto into a new picture.
AlphaPixels AlphaResample(const ConstPixelView& source, std::int32_t newWidth);

}  // namespace quenby::imaging
