// The reducing paths against a plain, slow rendering of their rules in exact
// integers: every source pixel added to each target pixel it lies under,
// weighted by the part of it that lies there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/core/alpha_resample.h"

namespace quenby::imaging {
namespace {

// Units of the source pixel i inside target cell d along one axis, with
// source pixels newW units long and target cells W units long.
std::int64_t Covered(std::int64_t i, std::int64_t d, std::int64_t newW, std::int64_t W) {
  return std::max<std::int64_t>(0, std::min((i + 1) * newW, (d + 1) * W) - std::max(i * newW, d * W));
}

// Whole blocks of bx x by pixels: alpha the mean alpha, colour the
// alpha-weighted mean colour, both rounded down.
AlphaPixels ReferenceBlock(const ConstPixelView& source, std::int32_t newW, std::int32_t newH) {
  AlphaPixels target(newW, newH);
  const std::int64_t bx = source.width / newW, by = source.height / newH;
  for (std::int32_t dy = 0; dy < newH; ++dy) {
    for (std::int32_t dx = 0; dx < newW; ++dx) {
      std::int64_t alpha = 0, colour[3] = {};
      for (std::int64_t r = dy * by; r < dy * by + by; ++r) {
        for (std::int64_t x = dx * bx; x < dx * bx + bx; ++x) {
          const std::uint8_t* p = source.Pixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(r));
          alpha += p[3];
          for (int c = 0; c < 3; ++c) colour[c] += p[c] * p[3];
        }
      }
      std::uint8_t* out = target.View().Pixel(dx, dy);
      out[3] = static_cast<std::uint8_t>(alpha / (bx * by));
      for (int c = 0; c < 3 && alpha > 0; ++c) out[c] = static_cast<std::uint8_t>(colour[c] / alpha);
    }
  }
  return target;
}

// Any other reduction: the square under each target pixel, W / newW source
// pixels a side, each source pixel weighted by the units of it inside.
AlphaPixels ReferenceArea(const ConstPixelView& source, std::int32_t newW, std::int32_t newH) {
  const std::int64_t W = source.width;
  // Per target pixel: (b, g, r) x alpha and 255 x alpha, weighted.
  std::vector<std::int64_t> sums(static_cast<std::size_t>(newW) * newH * 4, 0);
  for (std::int64_t y = 0; y < source.height; ++y) {
    for (std::int64_t x = 0; x < W; ++x) {
      const std::uint8_t* p = source.Pixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
      const std::int64_t products[4] = {p[0] * p[3], p[1] * p[3], p[2] * p[3], 255 * p[3]};
      // The target cells that source pixel i reaches: i x newW / W up to ((i + 1) x newW - 1) / W.
      for (std::int64_t dy = y * newW / W; dy <= std::min<std::int64_t>(newH - 1, ((y + 1) * newW - 1) / W); ++dy) {
        for (std::int64_t dx = x * newW / W; dx <= ((x + 1) * newW - 1) / W; ++dx) {
          const std::int64_t weight = Covered(x, dx, newW, W) * Covered(y, dy, newW, W);
          for (int b = 0; b < 4; ++b) sums[static_cast<std::size_t>(dy * newW + dx) * 4 + b] += weight * products[b];
        }
      }
    }
  }
  AlphaPixels target(newW, newH);
  for (std::int32_t dy = 0; dy < newH; ++dy) {
    for (std::int32_t dx = 0; dx < newW; ++dx) {
      const std::int64_t* s = &sums[(static_cast<std::size_t>(dy) * newW + dx) * 4];
      std::uint8_t* out = target.View().Pixel(dx, dy);
      out[3] = static_cast<std::uint8_t>(std::min(255.0, double(s[3]) / double(W * W) / 255 + 0.5));
      for (int c = 0; c < 3 && out[3] > 0; ++c) {
        out[c] = static_cast<std::uint8_t>(std::min(255.0, double(s[c]) * 255 / double(s[3]) + 0.5));
      }
    }
  }
  return target;
}

AlphaPixels Reference(const ConstPixelView& source, std::int32_t newW) {
  const ResampleSize size = ResampledSize(source.width, source.height, newW);
  const bool blocks = source.width % size.width == 0 && source.height % size.height == 0;
  return blocks ? ReferenceBlock(source, size.width, size.height) : ReferenceArea(source, size.width, size.height);
}

// What the icon creator feeds the resampler (opaque shapes on fully
// transparent pixels), with the awkward pixels added: transparent pixels
// whose colour bytes are not zero and partly transparent ones.
AlphaPixels NoisyShapes(std::int32_t width, std::int32_t height, std::uint32_t seed) {
  AlphaPixels picture(width, height);
  std::uint32_t state = seed;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (std::int32_t r = 0; r < height; ++r) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* p = picture.View().Pixel(x, r);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(next());
      const bool inside = (x / 5 + r / 3) % 3 != 0;
      const std::uint32_t roll = next() % 16;
      p[3] = roll == 0 ? static_cast<std::uint8_t>(next()) : inside && roll > 1 ? 255 : 0;
    }
  }
  return picture;
}

TEST(AlphaResampleReference, EveryByteMatchesThePlainRendering) {
  struct Case {
    std::int32_t width, height, newWidth;
  };
  const Case cases[] = {
      {64, 48, 16},    // whole blocks of 4 x 4
      {6, 9, 3},       // the width divides, the height (9 to 5) does not
      {5, 3, 1},       // one target pixel
      {1, 1, 1},       // same size, one pixel
      {7, 5, 3},       // widths that do not divide
      {37, 23, 16},    // cuts both ways
      {100, 37, 16},   //
      {3, 7, 2},       // taller than wide
      {300, 1, 16},    // one source row
      {2000, 3, 7},    // large ratio, a row of target pixels
      {17, 17, 16},    // scale just below one: squares with no whole row
      {33, 20, 32},    //
      {401, 403, 48},  // the icon creator's odd sizes
      {400, 300, 72},  //
      {600, 600, 2},   // bands of many rows
      {601, 600, 2},   //
      {6, 4, 2},       // whole blocks of 3 x 2
  };
  std::uint32_t seed = 1;
  for (const Case& c : cases) {
    const AlphaPixels source = NoisyShapes(c.width, c.height, seed++);
    const AlphaPixels expected = Reference(source.View(), c.newWidth);
    const AlphaPixels scaled = AlphaResample(source.View(), c.newWidth);
    ASSERT_EQ(scaled.Height(), expected.Height()) << c.width << "x" << c.height << " to " << c.newWidth;
    EXPECT_TRUE(scaled.Bytes() == expected.Bytes()) << c.width << "x" << c.height << " to " << c.newWidth;
  }
}

}  // namespace
}  // namespace quenby::imaging
