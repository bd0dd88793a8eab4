#pragma once
// Pixel operations of the alpha bitmap, on plain pixel memory. Colours are
// RGB values with red in the lowest byte (the form OleTranslateColor gives).
#include <cstdint>
#include <random>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

using RgbColour = std::uint32_t;

constexpr RgbColour MakeRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red | (green << 8) | (static_cast<RgbColour>(blue) << 16);
}

void PreMultiplyAlpha(const PixelView& pixels);
void SetAlpha(const PixelView& pixels, std::uint8_t alpha);
void SetColourTransparent(const PixelView& pixels, RgbColour colour);
void ResetColourTransparent(const PixelView& pixels, RgbColour colour);
bool AreAllAlphaBytesZero(const ConstPixelView& pixels);
void RandomiseBits(const PixelView& pixels, bool gray, std::mt19937& generator);

// Copies columns 0..lastColumn of the source's top rows into `to`, placing
// source pixel (x, r) at (x + toX, r + toY). lastColumn -1 means every column;
// topRows -1 means every row, otherwise the top topRows + 1 rows. Throws
// std::out_of_range at the first pixel outside `to`; pixels already copied stay.
void CopyTo(const ConstPixelView& from, const PixelView& to, std::int32_t toX, std::int32_t toY,
            std::int32_t lastColumn, std::int32_t topRows);

}  // namespace quenby::imaging
