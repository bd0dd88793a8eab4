#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/core/column_sums.h"
#include "imaging/core/resample_paths.h"

// The result is defined by one rounding per addition, in this order: the
// source columns left to right and, within a column, the rows bottom up.
// Only the order of the additions into each target pixel is part of the
// result, not the order in which memory is read. So the picture is read row
// by row, one band of rows for each target row, and each target pixel then
// receives its additions in the defined order:
//   - a column that stays within one target column gives its rows that stay
//     within the target row as one exact integer sum, between the rounded
//     additions of the band's split rows above and below;
//   - a column split between two target columns gives every row a rounded
//     addition of its own; its pixels are copied out of the band first, so
//     that they are then read in the defined order from a small buffer.

namespace quenby::imaging {
namespace {

constexpr int kAlpha = 3;

// Where one source column (or row) lands: the first target column, whether
// its scaled square reaches into the next one, and the share that stays.
struct Landing {
  std::int32_t first = 0;
  bool split = false;
  float share = 1.0f;
};

Landing Land(std::int64_t index, std::int32_t newWidth, std::int32_t width, float scale) {
  Landing landing;
  const float f = static_cast<float>(static_cast<double>(newWidth * index) / width);
  landing.first = static_cast<std::int32_t>(std::floor(f));
  const double end = static_cast<double>(f) + static_cast<double>(scale);
  const double next = static_cast<double>(landing.first) + 1;
  landing.split = end > next;
  landing.share = static_cast<float>(1 - (end - next) / scale);
  return landing;
}

// Nearest integer, halves to even: adding and removing 1.5 x 2^52 leaves the
// value rounded by the current (to-nearest-even) mode. Exact below 2^51.
inline __m128d RoundHalfEven(__m128d value) {
  const __m128d shift = _mm_set1_pd(6755399441055744.0);
  return _mm_sub_pd(_mm_add_pd(value, shift), shift);
}

// The running sums of one target pixel: blue and green, red and alpha. They
// hold whole numbers far below 2^53, so doubles keep them exactly.
struct Sums {
  __m128d blueGreen = _mm_setzero_pd();
  __m128d redAlpha = _mm_setzero_pd();
};

// Each byte times the weight plus its sum, rounded, as two pairs of doubles.
// A fully transparent pixel changes nothing: its colour is skipped and its
// alpha adds zero.
inline void AddWeighted(Sums& sums, const std::uint8_t* p, float weight) {
  if (p[kAlpha] == 0) return;
  std::int32_t word;
  std::memcpy(&word, p, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
  const __m128d w = _mm_set1_pd(static_cast<double>(weight));
  sums.blueGreen = RoundHalfEven(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(bytes), w), sums.blueGreen));
  sums.redAlpha =
      RoundHalfEven(_mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(bytes, 0x0E)), w), sums.redAlpha));
}

// Adds whole numbers exactly.
inline void AddWhole(Sums& sums, const std::uint32_t* bytes) {
  sums.blueGreen = _mm_add_pd(sums.blueGreen, _mm_set_pd(bytes[1], bytes[0]));
  sums.redAlpha = _mm_add_pd(sums.redAlpha, _mm_set_pd(bytes[3], bytes[2]));
}

// A split source row of the band of one target row and the weight of its
// pixels in a column that is not split: 1 - share for a row split from the
// target row below, share for one split into the row above.
struct SplitRow {
  const std::uint8_t* pixels;
  float weight;
};

// The band of source rows that reach one target row, bottom up: split rows
// from the target row below, whole rows, split rows into the row above.
struct Band {
  std::int32_t begin = 0;       // first source row
  std::int32_t wholeBegin = 0;  // whole rows [wholeBegin, wholeEnd)
  std::int32_t wholeEnd = 0;
  std::int32_t end = 0;
  std::vector<SplitRow> below, above;
  std::vector<double> factors;  // per row of the band; 1 for whole rows
};

// A source column's part in one target column: the target column, the
// source column, its index among the split columns (for a split column) and
// the share of it that lands there.
struct Reach {
  std::size_t cell = 0;
  std::int32_t x = 0;
  std::size_t split = 0;
  double factor = 1.0;
};

// One kind of the source columns that reach the target columns, by step:
// step s holds the s-th such column of every target column that has one, so
// that the target columns of one step are independent of each other.
class Reaches {
 public:
  explicit Reaches(std::int32_t columns) : counts_(static_cast<std::size_t>(columns)) {}

  void Add(std::int32_t column, Reach reach) {
    if (column >= static_cast<std::int32_t>(counts_.size())) return;  // past the target's edge: never written
    reach.cell = static_cast<std::size_t>(column);
    const std::size_t step = counts_[reach.cell]++;
    if (step == steps_.size()) steps_.emplace_back();
    steps_[step].push_back(reach);
  }

  const std::vector<std::vector<Reach>>& Steps() const { return steps_; }

 private:
  std::vector<std::size_t> counts_;
  std::vector<std::vector<Reach>> steps_;
};

class AreaResampler {
 public:
  AreaResampler(const ConstPixelView& source, const PixelView& target)
      : source_(source),
        target_(target),
        scale_(static_cast<float>(static_cast<double>(target.width) / source.width)),
        wholeSums_(source.width),
        sums_(static_cast<std::size_t>(target.width)),
        fromLeft_(target.width),
        whole_(target.width),
        intoRight_(target.width) {
    // Landings only grow with x, and within one target column a column splits
    // only once its scaled square reaches the next: so each target column
    // receives the split columns of its left neighbour's group, then its own
    // whole columns, then its own split columns, each kind in x order.
    for (std::int32_t x = 0; x < source.width; ++x) {
      const Landing column = Land(x, target.width, source.width, scale_);
      if (!column.split) {
        whole_.Add(column.first, {0, x, 0, 1.0});
        continue;
      }
      const double wx = column.share;
      intoRight_.Add(column.first, {0, x, splitColumns_.size(), wx});
      fromLeft_.Add(column.first + 1, {0, x, splitColumns_.size(), 1 - wx});
      splitColumns_.push_back(x);
    }
    rows_.reserve(static_cast<std::size_t>(source.height));
    // The vertical scale is the horizontal one.
    for (std::int32_t y = 0; y < source.height; ++y) rows_.push_back(Land(y, target.width, source.width, scale_));
  }

  void Run() {
    std::int32_t groupBegin = 0;  // first source row landing in target row dy
    for (std::int32_t dy = 0; dy < target_.height; ++dy) {
      const Band band = BandOf(dy, groupBegin);
      SumWholeRows(band);
      CopySplitColumns(band);
      std::fill(sums_.begin(), sums_.end(), Sums{});
      AddColumns(band);
      WriteRow(dy);
      groupBegin = band.end;
    }
  }

 private:
  // Landings only grow with the index, and within one target row a row
  // splits only once its scaled square reaches the next: so the split rows
  // of the row below end the row below's group, and this row's group is its
  // whole rows followed by its split rows.
  Band BandOf(std::int32_t dy, std::int32_t groupBegin) const {
    Band band;
    band.begin = groupBegin;
    while (band.begin > 0 && rows_[band.begin - 1].first == dy - 1 && rows_[band.begin - 1].split) --band.begin;
    band.wholeBegin = band.wholeEnd = groupBegin;
    while (band.wholeEnd < source_.height && rows_[band.wholeEnd].first == dy && !rows_[band.wholeEnd].split) {
      ++band.wholeEnd;
    }
    band.end = band.wholeEnd;
    while (band.end < source_.height && rows_[band.end].first == dy) ++band.end;
    for (std::int32_t y = band.begin; y < band.end; ++y) {
      const Landing& row = rows_[y];
      const double factor = !row.split ? 1.0 : row.first == dy ? row.share : 1 - static_cast<double>(row.share);
      band.factors.push_back(factor);
      if (row.split) {
        (y < band.wholeBegin ? band.below : band.above).push_back({source_.Pixel(0, y), static_cast<float>(factor)});
      }
    }
    return band;
  }

  // Whole rows add their bytes unrounded, so any order gives the same sum.
  void SumWholeRows(const Band& band) {
    wholeSums_.Clear();
    wholeSums_.AddRows(source_.Pixel(0, band.wholeBegin), source_.BytesPerScanLine(), band.wholeEnd - band.wholeBegin,
                       [](__m128i pixels, __m128i transparent) { return _mm_andnot_si128(transparent, pixels); });
    wholeSums_.Finish();
  }

  // Split columns, each as one run of the band's pixels, bottom up.
  void CopySplitColumns(const Band& band) {
    const std::size_t rows = static_cast<std::size_t>(band.end - band.begin);
    splitPixels_.resize(splitColumns_.size() * rows * 4);
    for (std::int32_t y = band.begin; y < band.end; ++y) {
      std::uint8_t* out = splitPixels_.data() + static_cast<std::size_t>(y - band.begin) * 4;
      for (const std::int32_t x : splitColumns_) {
        std::memcpy(out, source_.Pixel(x, y), 4);
        out += rows * 4;
      }
    }
  }

  // The target pixels of the row are independent: they take turns at each
  // step, so that their chains of rounded additions overlap in the processor.
  void AddColumns(const Band& band) {
    AddSplitParts(band, fromLeft_);
    AddWholeColumns(band);
    AddSplitParts(band, intoRight_);
  }

  // Every row of the band a rounded addition, bottom up.
  void AddSplitParts(const Band& band, const Reaches& parts) {
    const std::size_t rows = band.factors.size();
    for (const std::vector<Reach>& step : parts.Steps()) {
      for (std::size_t i = 0; i < rows; ++i) {
        for (const Reach& part : step) {
          AddWeighted(sums_[part.cell], &splitPixels_[(part.split * rows + i) * 4],
                      static_cast<float>(part.factor * band.factors[i]));
        }
      }
    }
  }

  // The split rows below, the whole rows' exact sum, the split rows above.
  void AddWholeColumns(const Band& band) {
    for (const std::vector<Reach>& step : whole_.Steps()) {
      for (const Reach& column : step) {
        const std::size_t x = static_cast<std::size_t>(column.x);
        Sums& sums = sums_[column.cell];
        for (const SplitRow& row : band.below) AddWeighted(sums, row.pixels + x * 4, row.weight);
        AddWhole(sums, wholeSums_.Totals(x));
        for (const SplitRow& row : band.above) AddWeighted(sums, row.pixels + x * 4, row.weight);
      }
    }
  }

  // Normalised by the area ratio, in integers, clamped to a byte.
  void WriteRow(std::int32_t dy) {
    const std::int64_t W = source_.width, newW = target_.width;
    for (std::int32_t dx = 0; dx < target_.width; ++dx) {
      std::uint8_t* out = target_.Pixel(dx, dy);
      alignas(16) double sums[4];
      _mm_store_pd(sums, sums_[dx].blueGreen);
      _mm_store_pd(sums + 2, sums_[dx].redAlpha);
      for (int b = 0; b < 4; ++b) {
        const std::int64_t v = ((static_cast<std::int64_t>(sums[b]) * newW) / W * newW) / W;
        out[b] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
      }
    }
  }

  ConstPixelView source_;
  PixelView target_;
  float scale_;
  std::vector<Landing> rows_;
  std::vector<std::int32_t> splitColumns_;
  ColumnSums<false> wholeSums_;
  std::vector<std::uint8_t> splitPixels_;
  std::vector<Sums> sums_;
  Reaches fromLeft_, whole_, intoRight_;
};

}  // namespace

void AreaResample(const ConstPixelView& source, const PixelView& target) { AreaResampler(source, target).Run(); }

}  // namespace quenby::imaging
