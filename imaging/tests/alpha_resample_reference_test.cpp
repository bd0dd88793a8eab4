// The resampler against a plain, slow rendering of its rules: every source
// pixel visited column by column, bottom row first, each rounded addition
// made in that order. Any reordering that changes a single byte fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/core/alpha_resample.h"

namespace quenby::imaging {
namespace {

AlphaPixels ReferenceBlock(const ConstPixelView& source, std::int32_t newW, std::int32_t newH) {
  AlphaPixels target(newW, newH);
  const std::int64_t bx = source.width / newW, by = source.height / newH;
  for (std::int32_t dy = 0; dy < newH; ++dy) {
    for (std::int32_t dx = 0; dx < newW; ++dx) {
      std::int64_t alpha = 0, visible = 0, colour[3] = {};
      for (std::int64_t r = dy * by; r < dy * by + by; ++r) {
        for (std::int64_t x = dx * bx; x < dx * bx + bx; ++x) {
          const std::uint8_t* p = source.Pixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(r));
          alpha += p[3];
          if (p[3] == 0) continue;
          ++visible;
          for (int c = 0; c < 3; ++c) colour[c] += (p[c] * p[3]) / 255;
        }
      }
      std::uint8_t* out = target.View().Pixel(dx, dy);
      out[3] = static_cast<std::uint8_t>(alpha / (bx * by));
      for (int c = 0; c < 3 && visible > 0; ++c) out[c] = static_cast<std::uint8_t>(colour[c] / visible);
    }
  }
  return target;
}

struct Landing {
  std::int32_t cell;
  bool split;
  float share;
};

Landing Land(std::int64_t index, std::int32_t newW, std::int32_t W, float P) {
  const float f = static_cast<float>(static_cast<double>(newW * index) / W);
  const std::int32_t cell = static_cast<std::int32_t>(std::floor(f));
  const double end = static_cast<double>(f) + P;
  return {cell, end > cell + 1.0, static_cast<float>(1 - (end - (cell + 1.0)) / P)};
}

AlphaPixels ReferenceArea(const ConstPixelView& source, std::int32_t newW, std::int32_t newH) {
  const std::int32_t W = source.width, H = source.height;
  const float P = static_cast<float>(static_cast<double>(newW) / W);
  const std::int32_t columns = newW + 2, rows = newH + 2;
  std::vector<std::int64_t> sums(static_cast<std::size_t>(columns) * rows * 4, 0);
  auto add = [&](std::int32_t cx, std::int32_t cy, const std::uint8_t* p, const float* weight) {
    std::int64_t* cell = &sums[(static_cast<std::size_t>(cy) * columns + cx) * 4];
    for (int b = 0; b < 4; ++b) {
      if (b < 3 && p[3] == 0) continue;
      if (weight == nullptr) {
        cell[b] += p[b];
      } else {
        cell[b] = static_cast<std::int64_t>(
            std::nearbyint(static_cast<float>(p[b]) * static_cast<double>(*weight) + static_cast<double>(cell[b])));
      }
    }
  };
  for (std::int32_t x = 0; x < W; ++x) {
    const Landing col = Land(x, newW, W, P);
    const double wx = col.share;
    for (std::int32_t y = 0; y < H; ++y) {
      const Landing row = Land(y, newW, W, P);
      const double wy = row.share;
      const std::uint8_t* p = source.Pixel(x, y);
      const std::int32_t dx = col.cell, dy = row.cell;
      if (col.split && row.split) {
        const float w[4] = {static_cast<float>(wx * wy), static_cast<float>((1 - wx) * wy),
                            static_cast<float>(wx * (1 - wy)), static_cast<float>((1 - wx) * (1 - wy))};
        add(dx, dy, p, &w[0]);
        add(dx + 1, dy, p, &w[1]);
        add(dx, dy + 1, p, &w[2]);
        add(dx + 1, dy + 1, p, &w[3]);
      } else if (col.split) {
        const float w[2] = {col.share, static_cast<float>(1 - wx)};
        add(dx, dy, p, &w[0]);
        add(dx + 1, dy, p, &w[1]);
      } else if (row.split) {
        const float w[2] = {row.share, static_cast<float>(1 - wy)};
        add(dx, dy, p, &w[0]);
        add(dx, dy + 1, p, &w[1]);
      } else {
        add(dx, dy, p, nullptr);
      }
    }
  }
  AlphaPixels target(newW, newH);
  for (std::int32_t dy = 0; dy < newH; ++dy) {
    for (std::int32_t dx = 0; dx < newW; ++dx) {
      for (int b = 0; b < 4; ++b) {
        const std::int64_t v = ((sums[(static_cast<std::size_t>(dy) * columns + dx) * 4 + b] * newW) / W * newW) / W;
        target.View().Pixel(dx, dy)[b] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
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
      {64, 48, 16},     // whole blocks of 4 x 4
      {6, 9, 3},        // whole blocks of 2 x 3
      {5, 3, 1},        // one target pixel
      {1, 1, 1},        // same size, one pixel
      {7, 5, 3},        // widths that do not divide
      {37, 23, 16},     // splits both ways
      {100, 37, 16},    //
      {3, 7, 2},        // taller than wide
      {300, 1, 16},     // one source row
      {2000, 3, 7},     // large ratio, a row of target pixels
      {17, 17, 16},     // scale just below one: almost every pixel splits
      {33, 20, 32},     //
      {401, 403, 48},   // the icon creator's odd sizes
      {400, 400, 128},  //
      {400, 300, 72},   //
      {3, 2, 7},        // enlargements: some cells receive nothing
      {2, 3, 5},        //
      {5, 5, 12},       //
      {4, 4, 8},        // quarter weights: byte values tie at .5
      {1, 300, 3},      //
      {600, 600, 2},    // bands taller than 16-bit sums hold
      {601, 600, 2},    //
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
