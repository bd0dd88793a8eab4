#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/core/column_sums.h"
#include "imaging/core/resample_paths.h"

// Each target pixel covers a square of the source, W / newW source pixels a
// side (the same scale both ways), and takes the mean of what lies under it:
// each source pixel counts by the part of it the square covers. Alpha is the
// mean alpha over the whole square, a part beyond the source's top edge
// counting as transparent; colour is the mean of premultiplied colour divided
// by the mean alpha, so a visible pixel keeps the colour of the source and a
// square that is opaque throughout stays at 255.
//
// The picture is read row by row, one band of rows for each target row: the
// rows wholly inside the square are summed exactly per column, the one or two
// rows it cuts are added with their share; then each target pixel sums the
// columns under it with their shares.

namespace quenby::imaging {
namespace {

constexpr int kAlpha = 3;

// Along one axis, in units of 1/newW of a source pixel, source index i spans
// [i x newW, (i + 1) x newW) and target index d spans [d x W, (d + 1) x W).
// Counted in these units every weight is a whole number, and so is every sum
// (below 2^53 for any picture that fits memory): doubles hold them exactly,
// and the result does not depend on the order of the additions.
struct Part {
  std::int32_t index;
  double covered;  // units of the source pixel inside the target's square
};

std::vector<Part> PartsOf(std::int64_t d, std::int64_t newW, std::int64_t W, std::int64_t count) {
  std::vector<Part> parts;
  const std::int64_t begin = d * W, end = (d + 1) * W;
  for (std::int64_t i = begin / newW; i < count && i * newW < end; ++i) {
    const std::int64_t covered = std::min((i + 1) * newW, end) - std::max(i * newW, begin);
    if (covered > 0) parts.push_back({static_cast<std::int32_t>(i), static_cast<double>(covered)});
  }
  return parts;
}

class AreaResampler {
 public:
  AreaResampler(const ConstPixelView& source, const PixelView& target)
      : source_(source),
        target_(target),
        whole_(source.width),
        columnSums_(std::size_t(source.width) * 4),
        squareArea_(double(source.width) * source.width) {
    for (std::int32_t dx = 0; dx < target.width; ++dx) {
      columns_.push_back(PartsOf(dx, target.width, source.width, source.width));
    }
  }

  void Run() {
    for (std::int32_t dy = 0; dy < target_.height; ++dy) {
      SumBand(PartsOf(dy, target_.width, source_.width, source_.height));
      WriteRow(dy);
    }
  }

 private:
  // columnSums_: per source column, the premultiplied sums of the rows under
  // the target row, each row counted by its covered units.
  void SumBand(const std::vector<Part>& rows) {
    const double whole = target_.width;
    std::size_t wholeBegin = 0, wholeEnd = rows.size();
    while (wholeBegin < wholeEnd && rows[wholeBegin].covered < whole) ++wholeBegin;
    while (wholeEnd > wholeBegin && rows[wholeEnd - 1].covered < whole) --wholeEnd;
    std::fill(columnSums_.begin(), columnSums_.end(), 0.0);
    if (wholeEnd > wholeBegin) {
      whole_.Clear();
      whole_.AddRows(source_.Pixel(0, rows[wholeBegin].index), source_.BytesPerScanLine(),
                     static_cast<std::int32_t>(wholeEnd - wholeBegin));
      whole_.Finish();
      for (std::size_t x = 0; x < std::size_t(source_.width); ++x) {
        for (int b = 0; b < 4; ++b) columnSums_[x * 4 + b] = whole * whole_.Totals(x)[b];
      }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i >= wholeBegin && i < wholeEnd) continue;
      const std::uint8_t* row = source_.Pixel(0, rows[i].index);
      for (std::size_t x = 0; x < std::size_t(source_.width); ++x) {
        if (row[x * 4 + kAlpha] == 0) continue;
        const PremultipliedPixel p = Premultiply(row + x * 4);
        for (int b = 0; b < 4; ++b) columnSums_[x * 4 + b] += rows[i].covered * p.sums[b];
      }
    }
  }

  void WriteRow(std::int32_t dy) {
    for (std::int32_t dx = 0; dx < target_.width; ++dx) {
      double sum[4] = {0, 0, 0, 0};
      for (const Part& column : columns_[std::size_t(dx)]) {
        const double* c = &columnSums_[std::size_t(column.index) * 4];
        for (int b = 0; b < 4; ++b) sum[b] += column.covered * c[b];
      }
      std::uint8_t* out = target_.Pixel(dx, dy);
      // The square holds W x W units; the alpha sum counts each unit 255 x alpha.
      const double alpha = std::min(255.0, sum[kAlpha] / squareArea_ / 255 + 0.5);
      out[kAlpha] = static_cast<std::uint8_t>(alpha);
      if (out[kAlpha] == 0) continue;
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::min(255.0, sum[c] * 255 / sum[kAlpha] + 0.5));
    }
  }

  ConstPixelView source_;
  PixelView target_;
  ColumnSums whole_;
  std::vector<double> columnSums_;
  std::vector<std::vector<Part>> columns_;
  double squareArea_;
};

}  // namespace

void AreaResample(const ConstPixelView& source, const PixelView& target) { AreaResampler(source, target).Run(); }

}  // namespace quenby::imaging
