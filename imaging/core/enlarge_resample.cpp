#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "imaging/core/resample_paths.h"

// Enlargement samples the source between its pixels with the Catmull-Rom
// cubic, which passes through every source pixel and keeps edges sharper than
// a straight line between them, on premultiplied colour: a transparent
// pixel's colour never bleeds into its neighbours, and inside an opaque area
// the weights add up to one, so alpha stays at 255 and no hole opens. The
// cubic can overshoot at a hard edge: alpha and the straight colour (the
// premultiplied colour divided by the unclamped alpha) are each clamped to
// 0..255.

namespace quenby::imaging {
namespace {

constexpr int kAlpha = 3;

// The four source pixels around one target pixel's centre, along one axis,
// and their weights; pixels beyond the edge repeat the edge.
struct Taps {
  std::int32_t index[4];
  float weight[4];
};

std::vector<Taps> TapsAlong(std::int32_t targetCount, std::int32_t newW, std::int32_t W, std::int32_t sourceCount) {
  std::vector<Taps> taps(static_cast<std::size_t>(targetCount));
  for (std::int32_t d = 0; d < targetCount; ++d) {
    const double u = (d + 0.5) * W / newW - 0.5;
    const double i = std::floor(u);
    const double t = u - i;
    const double weights[4] = {((-0.5 * t + 1) * t - 0.5) * t, (1.5 * t - 2.5) * t * t + 1,
                               ((-1.5 * t + 2) * t + 0.5) * t, (0.5 * t - 0.5) * t * t};
    for (int k = 0; k < 4; ++k) {
      const double index = std::clamp(i - 1 + k, 0.0, double(sourceCount - 1));
      taps[std::size_t(d)].index[k] = static_cast<std::int32_t>(index);
      taps[std::size_t(d)].weight[k] = static_cast<float>(weights[k]);
    }
  }
  return taps;
}

}  // namespace

void EnlargeResample(const ConstPixelView& source, const PixelView& target) {
  const std::vector<Taps> columns = TapsAlong(target.width, target.width, source.width, source.width);
  const std::vector<Taps> rows = TapsAlong(target.height, target.width, source.width, source.height);
  // One row of the source sampled at the target row's height, premultiplied:
  // colour x alpha / 255, and alpha.
  std::vector<float> row(std::size_t(source.width) * 4);
  for (std::int32_t dy = 0; dy < target.height; ++dy) {
    std::fill(row.begin(), row.end(), 0.0f);
    const Taps& vertical = rows[std::size_t(dy)];
    for (int k = 0; k < 4; ++k) {
      const std::uint8_t* line = source.Pixel(0, vertical.index[k]);
      for (std::size_t x = 0; x < std::size_t(source.width); ++x) {
        const std::uint8_t* p = line + x * 4;
        const float alphaWeight = vertical.weight[k] * p[kAlpha];
        for (int c = 0; c < 3; ++c) row[x * 4 + c] += alphaWeight * p[c] / 255.0f;
        row[x * 4 + kAlpha] += alphaWeight;
      }
    }
    for (std::int32_t dx = 0; dx < target.width; ++dx) {
      const Taps& horizontal = columns[std::size_t(dx)];
      float sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        for (int b = 0; b < 4; ++b) sum[b] += horizontal.weight[k] * row[std::size_t(horizontal.index[k]) * 4 + b];
      }
      std::uint8_t* out = target.Pixel(dx, dy);
      out[kAlpha] = static_cast<std::uint8_t>(std::clamp(sum[kAlpha], 0.0f, 255.0f) + 0.5f);
      if (out[kAlpha] == 0) continue;
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>(std::clamp(sum[c] * 255.0f / sum[kAlpha], 0.0f, 255.0f) + 0.5f);
      }
    }
  }
}

}  // namespace quenby::imaging
