#pragma once
// Per source column, the sums of the four bytes of every pixel over a band of
// rows, for the resampler's integer sums. Rows are read whole, in memory
// order, four pixels at a time (SSE2, which every x86-64 processor has) and
// up to four rows at once; the sums run in 16 bits and move into 32-bit
// totals before they could wrap.
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quenby::imaging {

// Per 32-bit lane: all ones where the pixel's alpha is 0.
inline __m128i TransparentMask(__m128i pixels) {
  const __m128i alpha = _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  return _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
}

inline bool AllSet(__m128i mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }

// kCountVisible: also count, per column, the pixels whose alpha is not 0.
template <bool kCountVisible>
class ColumnSums {
 public:
  explicit ColumnSums(std::int32_t width)
      : width_(static_cast<std::size_t>(width)),
        groups_((width_ + 3) / 4),
        partial_(groups_ * 16),
        totals_(groups_ * 16),
        visible_(kCountVisible ? groups_ * 4 : 0) {}

  void Clear() {
    std::fill(partial_.begin(), partial_.end(), std::uint16_t{0});
    std::fill(visible_.begin(), visible_.end(), 0u);
    rows_ = 0;
    flushed_ = false;
  }

  // Adds `count` rows, the first at `first`, each `stride` bytes above the
  // last. `filter(pixels, transparent)` turns four pixels, with their
  // TransparentMask, into the four bytes each adds. Four pixels that are
  // transparent in every row at once are skipped, which spares the work for
  // the empty parts of a picture.
  template <typename Filter>
  void AddRows(const std::uint8_t* first, std::size_t stride, std::int32_t count, Filter filter) {
    while (count > 0) {
      const int rows = std::min(count, 4);
      if (rows_ + rows > kRowsPerFlush) Flush();
      switch (rows) {
        case 4: AddChunk<4>(first, stride, filter); break;
        case 3: AddChunk<3>(first, stride, filter); break;
        case 2: AddChunk<2>(first, stride, filter); break;
        default: AddChunk<1>(first, stride, filter); break;
      }
      rows_ += rows;
      first += stride * static_cast<std::size_t>(rows);
      count -= rows;
    }
  }

  // The band's sums are complete: Totals and Visible may be read.
  void Finish() { MoveIntoTotals(); }

  // The four bytes (blue, green, red, alpha) of column x, summed over the band.
  const std::uint32_t* Totals(std::size_t x) const { return &totals_[x * 4]; }
  std::uint32_t Visible(std::size_t x) const { return visible_[x]; }

 private:
  // 257 rows of 255 fit 16 bits.
  static constexpr int kRowsPerFlush = 257;
  static constexpr std::size_t kPrefetchBytes = 4096;

  template <int kRows, typename Filter>
  void AddChunk(const std::uint8_t* first, std::size_t stride, Filter filter) {
    __m128i pixels[kRows], transparent[kRows];
    const std::size_t whole = width_ / 4;
    for (std::size_t g = 0; g < whole; ++g) {
      __m128i everywhere = _mm_set1_epi32(-1);
      for (int r = 0; r < kRows; ++r) {
        const std::uint8_t* p = first + stride * static_cast<std::size_t>(r) + g * 16;
        _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchBytes), _MM_HINT_T0);
        pixels[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        transparent[r] = TransparentMask(pixels[r]);
        everywhere = _mm_and_si128(everywhere, transparent[r]);
      }
      if (!AllSet(everywhere)) AddGroup<kRows>(g, pixels, transparent, filter);
    }
    if (whole < groups_) {
      // The last, partial group: missing pixels are four zero bytes, which add nothing.
      for (int r = 0; r < kRows; ++r) {
        alignas(16) std::uint8_t tail[16] = {};
        std::memcpy(tail, first + stride * static_cast<std::size_t>(r) + whole * 16, (width_ - whole * 4) * 4);
        pixels[r] = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
        transparent[r] = TransparentMask(pixels[r]);
      }
      AddGroup<kRows>(whole, pixels, transparent, filter);
    }
  }

  template <int kRows, typename Filter>
  void AddGroup(std::size_t g, const __m128i* pixels, const __m128i* transparent, Filter filter) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low = zero, high = zero, visible = zero;
    for (int r = 0; r < kRows; ++r) {
      const __m128i bytes = filter(pixels[r], transparent[r]);
      low = _mm_add_epi16(low, _mm_unpacklo_epi8(bytes, zero));
      high = _mm_add_epi16(high, _mm_unpackhi_epi8(bytes, zero));
      // A transparent lane is all ones, -1: adding it and one per row counts the visible.
      if constexpr (kCountVisible) visible = _mm_add_epi32(visible, _mm_add_epi32(transparent[r], _mm_set1_epi32(1)));
    }
    auto* sums = reinterpret_cast<__m128i*>(&partial_[g * 16]);
    _mm_storeu_si128(sums, _mm_add_epi16(_mm_loadu_si128(sums), low));
    _mm_storeu_si128(sums + 1, _mm_add_epi16(_mm_loadu_si128(sums + 1), high));
    if constexpr (kCountVisible) {
      auto* counts = reinterpret_cast<__m128i*>(&visible_[g * 4]);
      _mm_storeu_si128(counts, _mm_add_epi32(_mm_loadu_si128(counts), visible));
    }
  }

  void Flush() {
    MoveIntoTotals();
    std::fill(partial_.begin(), partial_.end(), std::uint16_t{0});
    rows_ = 0;
  }

  void MoveIntoTotals() {
    for (std::size_t i = 0; i < partial_.size(); ++i) totals_[i] = (flushed_ ? totals_[i] : 0u) + partial_[i];
    flushed_ = true;
  }

  std::size_t width_;
  std::size_t groups_;
  std::vector<std::uint16_t> partial_;  // a 16-bit lane per byte of each column
  std::vector<std::uint32_t> totals_;
  std::vector<std::uint32_t> visible_;
  int rows_ = 0;          // rows in partial_
  bool flushed_ = false;  // totals_ holds rows of this band
};

}  // namespace quenby::imaging
