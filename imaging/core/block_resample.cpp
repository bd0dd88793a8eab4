#include <cstdint>

#include "imaging/core/column_sums.h"
#include "imaging/core/resample_paths.h"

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
  const double blockArea = double(bx) * double(by);
  ColumnSums band(source.width);
  for (std::int32_t dy = 0; dy < target.height; ++dy) {
    band.Clear();
    band.AddRows(source.Pixel(0, dy * by), source.BytesPerScanLine(), by);
    band.Finish();
    for (std::int32_t dx = 0; dx < target.width; ++dx) {
      double sum[4] = {0, 0, 0, 0};
      for (std::size_t x = std::size_t(dx) * bx; x < std::size_t(dx + 1) * bx; ++x) {
        for (int b = 0; b < 4; ++b) sum[b] += band.Totals(x)[b];
      }
      // Whole numbers below 2^53: the divisions are exact before they are floored.
      std::uint8_t* out = target.Pixel(dx, dy);
      const double alphaSum = sum[kAlpha] / 255;
      out[kAlpha] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(alphaSum) / static_cast<std::uint64_t>(blockArea));
      if (alphaSum > 0) {
        for (int c = 0; c < 3; ++c) {
          out[c] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(sum[c]) / static_cast<std::uint64_t>(alphaSum));
        }
      }
    }
  }
}

}  // namespace quenby::imaging
