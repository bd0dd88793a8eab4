#include <cstdint>

#include "imaging/core/column_sums.h"
#include "imaging/core/resample_paths.h"
#include "imaging/core/row_bands.h"

namespace quenby::imaging {
namespace {

constexpr int kAlpha = 3;

}  // namespace

// Each target pixel is one block of bx x by source pixels: its alpha is the
// block's mean alpha, its colour the alpha-weighted mean colour, both rounded
// down. Where every visible pixel is opaque that is the plain mean of the
// visible pixels' colours. The sums are integers, so their order is free:
// each band of by rows is summed row by row per column, then per block.
void BlockResample(const ConstPixelView& source, const PixelView& target) {
  const std::int32_t bx = source.width / target.width;
  const std::int32_t by = source.height / target.height;
  const std::uint64_t blockArea = std::uint64_t(bx) * std::uint64_t(by);
  ForEachRowBand(target.height, std::int64_t{source.width} * source.height, [&](std::int32_t begin, std::int32_t end) {
    ColumnSums band(source.width);
    for (std::int32_t dy = begin; dy < end; ++dy) {
      band.Sum(source.Pixel(0, dy * by), source.BytesPerScanLine(), by);
      for (std::int32_t dx = 0; dx < target.width; ++dx) {
        std::uint64_t sum[4] = {0, 0, 0, 0};
        for (std::size_t x = std::size_t(dx) * bx; x < std::size_t(dx + 1) * bx; ++x) {
          for (int b = 0; b < 4; ++b) sum[b] += band.Totals(x)[b];
        }
        std::uint8_t* out = target.Pixel(dx, dy);
        const std::uint64_t alphaSum = sum[kAlpha] / 255;
        out[kAlpha] = static_cast<std::uint8_t>(alphaSum / blockArea);
        for (int c = 0; c < 3 && alphaSum > 0; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / alphaSum);
      }
    }
  });
}

}  // namespace quenby::imaging
