#pragma once
// The resampler's three paths. The target has the resampled size and holds
// only zero bytes; the caller has chosen the path.
#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

// Whole blocks of source pixels, one block a target pixel.
void BlockResample(const ConstPixelView& source, const PixelView& target);

// Any other reduction: each target pixel the mean of the source square under it.
void AreaResample(const ConstPixelView& source, const PixelView& target);

// A target wider than the source: a cubic through the source pixels.
void EnlargeResample(const ConstPixelView& source, const PixelView& target);

}  // namespace quenby::imaging
