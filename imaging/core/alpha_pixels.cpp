/*
 * Edits 32-bit pixels in place, four bytes each in the order blue, green, red, alpha. The
 * whole-picture edits hand a small per-pixel function to one shared walk over the memory, which
 * does nothing for an empty view. Premultiplying, setting alpha and randomising leave colour
 * already scaled by alpha, rounded down in the first two and to nearest in the last. Copying
 * between views works by coordinates instead and checks each target position.
 */
#include "imaging/core/alpha_pixels.h"

#include <cmath>

#include "platform/core/error.h"

namespace quenby::imaging {
namespace {

constexpr int kBlue = 0, kGreen = 1, kRed = 2, kAlpha = 3;

// Steps straight through ImageSize() bytes, so rows must follow one another without padding and
// the size must be a multiple of 4, or `p` would step past `end`.
template <typename Fn>
void ForEachPixel(const PixelView& pixels, Fn fn) {
  if (pixels.Empty()) return;
  std::uint8_t* p = pixels.bits;
  std::uint8_t* const end = p + pixels.ImageSize();
  for (; p != end; p += 4) fn(p);
}

// Alpha and the top byte of `colour` are ignored: 0x0000FF matches a pure red pixel of whatever
// alpha.
bool MatchesColour(const std::uint8_t* p, RgbColour colour) {
  return p[kRed] == (colour & 0xFF) && p[kGreen] == ((colour >> 8) & 0xFF) && p[kBlue] == ((colour >> 16) & 0xFF);
}

// Nearest integer, halves to the even neighbour (the default rounding mode).
std::uint8_t RoundToByte(double value) { return static_cast<std::uint8_t>(std::nearbyint(value)); }

}  // namespace

// Colour 200 at alpha 128 becomes 200 * 128 / 255 = 100. Alpha stays, so a second call would
// darken the colour again.
void PreMultiplyAlpha(const PixelView& pixels) {
  ForEachPixel(pixels, [](std::uint8_t* p) {
    const unsigned a = p[kAlpha];
    for (int c = kBlue; c <= kRed; ++c) p[c] = static_cast<std::uint8_t>(p[c] * a / 255);
  });
}

// The old alpha plays no part in the scaling, so colour is taken as straight; repeated calls
// compound.
void SetAlpha(const PixelView& pixels, std::uint8_t alpha) {
  ForEachPixel(pixels, [alpha](std::uint8_t* p) {
    for (int c = kBlue; c <= kRed; ++c) p[c] = static_cast<std::uint8_t>(p[c] * alpha / 255u);
    p[kAlpha] = alpha;
  });
}

void SetColourTransparent(const PixelView& pixels, RgbColour colour) {
  ForEachPixel(pixels, [colour](std::uint8_t* p) {
    if (MatchesColour(p, colour)) p[kBlue] = p[kGreen] = p[kRed] = p[kAlpha] = 0;
  });
}

// Colour bytes stay as they are; only alpha becomes opaque.
void ResetColourTransparent(const PixelView& pixels, RgbColour colour) {
  ForEachPixel(pixels, [colour](std::uint8_t* p) {
    if (MatchesColour(p, colour)) p[kAlpha] = 255;
  });
}

bool AreAllAlphaBytesZero(const ConstPixelView& pixels) {
  if (pixels.Empty()) return true;
  const std::uint8_t* const end = pixels.bits + pixels.ImageSize();
  for (const std::uint8_t* p = pixels.bits; p != end; p += 4) {
    if (p[kAlpha] != 0) return false;
  }
  return true;
}

void RandomiseBits(const PixelView& pixels, bool gray, std::mt19937& generator) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  ForEachPixel(pixels, [&](std::uint8_t* p) {
    if (gray) {
      // The grey level is drawn before alpha; swapping the draws changes the picture a given seed
      // yields.
      const double g = std::nearbyint(unit(generator) * 255);
      p[kAlpha] = RoundToByte(unit(generator) * 255);
      const std::uint8_t grey = RoundToByte(p[kAlpha] * g / 255);
      p[kBlue] = p[kGreen] = p[kRed] = grey;
    } else {
      p[kAlpha] = RoundToByte(unit(generator) * 255);
      for (int c = kBlue; c <= kRed; ++c) p[c] = RoundToByte(unit(generator) * 255 * p[kAlpha] / 255);
    }
  });
}

void CopyTo(const ConstPixelView& from, const PixelView& to, std::int32_t toX, std::int32_t toY,
            std::int32_t lastColumn, std::int32_t topRows) {
  if (from.Empty()) return;
  std::int32_t last = lastColumn == -1 ? from.width - 1 : lastColumn;
  if (last > from.width - 1) last = from.width - 1;
  // Rows count from the bottom, so the top ones have the highest indices: height 10 with topRows 2
  // gives rows 7 to 9. They keep those indices in the target, shifted only by toY.
  std::int32_t first = topRows == -1 ? 0 : from.height - 1 - topRows;
  if (first < 0) first = 0;
  // 64-bit positions: a far-off offset is out of range, never a wrapped index.
  for (std::int32_t x = 0; x <= last; ++x) {
    const std::int64_t tx = std::int64_t{toX} + x;
    for (std::int32_t r = first; r < from.height; ++r) {
      const std::int64_t tr = std::int64_t{toY} + r;
      if (to.bits == nullptr || tx < 0 || tx >= to.width || tr < 0 || tr >= to.height) {
        throw ObjectError(9, "Subscript out of range", ErrorSource("cDIBSection"));
      }
      std::uint8_t* target = to.Pixel(static_cast<std::int32_t>(tx), static_cast<std::int32_t>(tr));
      const std::uint8_t* source = from.Pixel(x, r);
      for (int b = 0; b < 4; ++b) target[b] = source[b];
    }
  }
}

}  // namespace quenby::imaging
