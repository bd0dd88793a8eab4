#pragma once
// The picture editor's tools on a 32-bit picture in memory (straight colour,
// rows bottom-up). Positions and rectangles are counted from the top-left
// corner, as the user sees the picture.
#include <cstdint>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

// Quarter turns, clockwise for positive angles: 90, 180, -90 (or 270). A
// quarter turn uncovers nothing, so there is nothing to fill. Throws
// std::invalid_argument for other angles.
AlphaPixels RotatePicture(const ConstPixelView& picture, int degrees);
void FlipHorizontal(const PixelView& picture);
void FlipVertical(const PixelView& picture);

// The look of a raised button: a bevel `edgeWidth` pixels wide, lit on the top
// and left, shaded on the bottom and right; `depth` 10 mixes the outermost
// ring half-way to white or black, fading to nothing at the bevel's inner side.
void MakeButton3D(const PixelView& picture, int edgeWidth, int depth);
void SharpenPicture(const PixelView& picture);
// A 3 x 3 blur that weighs colours by their alpha, so transparent pixels do
// not darken the edges of what they surround.
void BlurPicture(const PixelView& picture);
// Grey levels by luminance; alpha is kept.
void MakeBlackAndWhite(const PixelView& picture);

// Both take -100..100 (0 changes nothing) and apply to the picture as it is.
// Brightness adds amount x 255 / 100 to every colour; contrast stretches the
// colours around the middle grey by ((100 + amount) / 100)^2.
inline constexpr int kAdjustmentRange = 100;
void AdjustBrightness(const PixelView& picture, int amount);
void AdjustContrast(const PixelView& picture, int amount);

struct PictureRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The part of the picture inside the rectangle (clipped to the picture); an
// empty picture when they do not overlap.
AlphaPixels CropPicture(const ConstPixelView& picture, PictureRect rect);

}  // namespace quenby::imaging
