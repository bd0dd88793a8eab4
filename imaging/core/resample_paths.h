#pragma once
// The resampler's two paths. The target has the resampled size and holds
// only zero bytes; the caller has chosen the path.
#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

// Whole blocks of source pixels, one block a target pixel.
void BlockResample(const ConstPixelView& source, const PixelView& target);

// Any other ratio: each source pixel spread over the target pixels its
// scaled square touches.
void AreaResample(const ConstPixelView& source, const PixelView& target);

}  // namespace quenby::imaging
