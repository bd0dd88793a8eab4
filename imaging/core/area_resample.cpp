#include <algorithm>
#include <cstdint>
#include <vector>

#include "imaging/core/area_resampler.h"
#include "imaging/core/column_sums.h"
#include "imaging/core/resample_paths.h"
#include "imaging/core/row_bands.h"

// Each target pixel covers a square of the source, W / newW source pixels a
// side (the same scale both ways), and takes the mean of what lies under it:
// each source pixel counts by the part of it the square covers. Alpha is the
// mean alpha over the whole square, a part beyond the source's top edge
// counting as transparent; colour is the mean of premultiplied colour divided
// by the mean alpha, so a visible pixel keeps the colour of the source and a
// square that is opaque throughout stays at 255.
//
// The picture is read row by row, one band of rows for each target row: per
// column, the rows wholly inside the square are summed exactly, and so is
// each row it cuts on its own; then each target pixel sums the columns under
// it, each counted by its share, and the rows by theirs. A target row needs
// only its band, so a picture can also be given one row at a time
// (row_reducer.h).

namespace quenby::imaging {
namespace {

constexpr int kAlpha = 3;

// Along one axis, in units of 1/newW of a source pixel, source index i spans
// [i x newW, (i + 1) x newW) and target index d spans [d x W, (d + 1) x W).
// Counted in these units every weight is a whole number, and so is every sum
// (below 2^53 for any picture that fits memory): doubles hold them exactly,
// and the result does not depend on the order of the additions.
struct Overlap {
  std::int32_t index;
  double covered;  // units of the source pixel inside the target's square
};

std::vector<Overlap> OverlapsOf(std::int64_t d, std::int64_t newW, std::int64_t W, std::int64_t count) {
  std::vector<Overlap> overlaps;
  const std::int64_t begin = d * W, end = (d + 1) * W;
  for (std::int64_t i = begin / newW; i < count && i * newW < end; ++i) {
    const std::int64_t covered = std::min((i + 1) * newW, end) - std::max(i * newW, begin);
    if (covered > 0) overlaps.push_back({static_cast<std::int32_t>(i), static_cast<double>(covered)});
  }
  return overlaps;
}

// Four sums (blue, green, red, alpha) as two pairs of doubles.
struct Sums {
  __m128d blueGreen;
  __m128d redAlpha;
};

// Four 32-bit lanes without sign as doubles.
inline Sums ToDoubles(__m128i lanes) {
  const __m128i flipped = _mm_xor_si128(lanes, _mm_set1_epi32(static_cast<int>(0x80000000u)));
  const __m128d offset = _mm_set1_pd(2147483648.0);
  return {_mm_add_pd(_mm_cvtepi32_pd(flipped), offset),
          _mm_add_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(flipped, 0x0E)), offset)};
}

inline void AddTimes(Sums& sums, const Sums& value, __m128d weight) {
  sums.blueGreen = _mm_add_pd(sums.blueGreen, _mm_mul_pd(value.blueGreen, weight));
  sums.redAlpha = _mm_add_pd(sums.redAlpha, _mm_mul_pd(value.redAlpha, weight));
}

// The columns under one target column: whole ones [wholeBegin, wholeEnd),
// and the one or two it cuts, with their covered units.
struct ColumnSpan {
  std::size_t wholeBegin = 0, wholeEnd = 0;
  std::vector<Overlap> cut;
};

ColumnSpan SpanOf(const std::vector<Overlap>& overlaps, double whole) {
  ColumnSpan span;
  for (const Overlap& overlap : overlaps) {
    if (overlap.covered < whole) {
      span.cut.push_back(overlap);
    } else {
      if (span.wholeEnd == span.wholeBegin) span.wholeBegin = std::size_t(overlap.index);
      span.wholeEnd = std::size_t(overlap.index) + 1;
    }
  }
  return span;
}

}  // namespace

class AreaResampler::Impl {
 public:
  Impl(std::int32_t width, std::int32_t height, const PixelView& target)
      : width_(width),
        height_(height),
        target_(target),
        whole_(width),
        cutRows_{ColumnSums(width), ColumnSums(width)},
        squareArea_(double(width) * width) {
    // A square spans at most W / newW + 2 whole rows and columns, each pixel
    // adding at most 255 x 255.
    const std::uint64_t side = std::uint64_t(width) / std::uint64_t(target.width) + 2;
    narrowSums_ = side * side * 255 * 255 < (std::uint64_t{1} << 32);
    for (std::int32_t dx = 0; dx < target.width; ++dx) {
      columns_.push_back(SpanOf(OverlapsOf(dx, target.width, width, width), target.width));
    }
  }

  std::vector<Overlap> RowsOf(std::int32_t dy) const { return OverlapsOf(dy, target_.width, width_, height_); }

  // Sums the band's rows per column: the whole rows in one set of sums, each
  // row the square cuts (at most two: the square is longer than a pixel) in
  // its own; then each target pixel sums every set over its columns.
  void WriteRow(std::int32_t dy, const RowsAt& rowsAt, std::size_t stride) {
    const std::vector<Overlap> rows = RowsOf(dy);
    const double whole = target_.width;
    struct Set {
      const ColumnSums* sums;
      double covered;
    };
    std::vector<Set> sets;
    bool used[2] = {false, false};
    std::int32_t wholeBegin = 0, wholeRows = 0;  // the whole rows are side by side
    for (const Overlap& row : rows) {
      if (row.covered < whole) {
        // A row cut between two target rows is summed once for both.
        int slot = cutIndex_[0] == row.index ? 0 : cutIndex_[1] == row.index ? 1 : -1;
        if (slot < 0) {
          slot = used[0] ? 1 : 0;
          cutRows_[slot].Sum(rowsAt(row.index), stride, 1);
          cutIndex_[slot] = row.index;
        }
        used[slot] = true;
        sets.push_back({&cutRows_[slot], row.covered});
      } else if (wholeRows++ == 0) {
        wholeBegin = row.index;
      }
    }
    if (wholeRows > 0) {
      whole_.Sum(rowsAt(wholeBegin), stride, wholeRows);
      sets.push_back({&whole_, whole});
    }

    for (std::int32_t dx = 0; dx < target_.width; ++dx) {
      const ColumnSpan& span = columns_[std::size_t(dx)];
      Sums total{_mm_setzero_pd(), _mm_setzero_pd()};
      for (const Set& set : sets) AddColumns(total, *set.sums, span, set.covered);
      alignas(16) double sum[4];
      _mm_store_pd(sum, total.blueGreen);
      _mm_store_pd(sum + 2, total.redAlpha);
      std::uint8_t* out = target_.Pixel(dx, dy);
      // The square holds W x W units; the alpha sum counts each unit 255 x alpha.
      const double alpha = std::min(255.0, sum[kAlpha] / squareArea_ / 255 + 0.5);
      out[kAlpha] = static_cast<std::uint8_t>(alpha);
      if (out[kAlpha] == 0) continue;
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::min(255.0, sum[c] * 255 / sum[kAlpha] + 0.5));
    }
  }

 private:
  // Adds one set of column sums over the columns of one target column, each
  // column counted by its covered units and the set by its rows': the whole
  // columns summed as integers first, in 32-bit lanes when no sum of them can
  // pass 2^32.
  void AddColumns(Sums& total, const ColumnSums& sums, const ColumnSpan& span, double rowCovered) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128d wholeWeight = _mm_set1_pd(rowCovered * target_.width);
    if (narrowSums_) {
      __m128i lanes = zero;
      for (std::size_t x = span.wholeBegin; x < span.wholeEnd; ++x) {
        lanes = _mm_add_epi32(lanes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums.Totals(x))));
      }
      AddTimes(total, ToDoubles(lanes), wholeWeight);
    } else {
      __m128i blueGreen = zero, redAlpha = zero;
      for (std::size_t x = span.wholeBegin; x < span.wholeEnd; ++x) {
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums.Totals(x)));
        blueGreen = _mm_add_epi64(blueGreen, _mm_unpacklo_epi32(lanes, zero));
        redAlpha = _mm_add_epi64(redAlpha, _mm_unpackhi_epi32(lanes, zero));
      }
      alignas(16) std::int64_t totals[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(totals), blueGreen);
      _mm_store_si128(reinterpret_cast<__m128i*>(totals + 2), redAlpha);
      const Sums columns{_mm_set_pd(double(totals[1]), double(totals[0])),
                         _mm_set_pd(double(totals[3]), double(totals[2]))};
      AddTimes(total, columns, wholeWeight);
    }
    for (const Overlap& column : span.cut) {
      const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums.Totals(std::size_t(column.index))));
      AddTimes(total, ToDoubles(lanes), _mm_set1_pd(rowCovered * column.covered));
    }
  }

  std::int32_t width_, height_;
  PixelView target_;
  ColumnSums whole_;
  ColumnSums cutRows_[2];
  std::int32_t cutIndex_[2] = {-1, -1};  // the source row each holds
  std::vector<ColumnSpan> columns_;
  double squareArea_;
  bool narrowSums_ = false;
};

AreaResampler::AreaResampler(std::int32_t width, std::int32_t height, const PixelView& target)
    : impl_(std::make_unique<Impl>(width, height, target)) {}

AreaResampler::~AreaResampler() = default;

std::int32_t AreaResampler::FirstRow(std::int32_t dy) const { return impl_->RowsOf(dy).front().index; }

std::int32_t AreaResampler::EndRow(std::int32_t dy) const { return impl_->RowsOf(dy).back().index + 1; }

void AreaResampler::WriteRow(std::int32_t dy, const RowsAt& rows, std::size_t stride) {
  impl_->WriteRow(dy, rows, stride);
}

void AreaResample(const ConstPixelView& source, const PixelView& target) {
  const auto rows = [&source](std::int32_t first) { return source.Pixel(0, first); };
  // Each band has its own sums; a source row cut between the bands' target
  // rows is summed by both, which gives the same exact sums.
  ForEachRowBand(target.height, std::int64_t{source.width} * source.height, [&](std::int32_t begin, std::int32_t end) {
    AreaResampler resampler(source.width, source.height, target);
    for (std::int32_t dy = begin; dy < end; ++dy) resampler.WriteRow(dy, rows, source.BytesPerScanLine());
  });
}

}  // namespace quenby::imaging
