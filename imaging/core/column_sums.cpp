#include "imaging/core/column_sums.h"

#include <algorithm>
#include <cstring>

namespace quenby::imaging {
namespace {

constexpr std::size_t kPrefetchBytes = 4096;

// The products of one pixel in two rows, summed: its 16-bit lanes hold the
// rows' bytes side by side (blue, blue, green, green, red, red, alpha,
// alpha); each pair is multiplied by the two alphas (by 255 for the alpha
// pair) and added into one 32-bit lane. A product of two bytes fits the
// signed 16-bit lanes that do it, and two of them a 32-bit lane.
inline __m128i PairProducts(__m128i lanes) {
  const __m128i alphaLanes = _mm_set_epi16(255, 255, 0, 0, 0, 0, 0, 0);
  return _mm_madd_epi16(lanes, _mm_or_si128(_mm_shuffle_epi32(lanes, 0xFF), alphaLanes));
}

// Adds the products of four pixels in two rows to their four sums, one
// vector a pixel.
inline void AddPairOfRows(__m128i first, __m128i second, __m128i* sums) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_unpacklo_epi8(first, second);
  const __m128i high = _mm_unpackhi_epi8(first, second);
  sums[0] = _mm_add_epi32(sums[0], PairProducts(_mm_unpacklo_epi8(low, zero)));
  sums[1] = _mm_add_epi32(sums[1], PairProducts(_mm_unpackhi_epi8(low, zero)));
  sums[2] = _mm_add_epi32(sums[2], PairProducts(_mm_unpacklo_epi8(high, zero)));
  sums[3] = _mm_add_epi32(sums[3], PairProducts(_mm_unpackhi_epi8(high, zero)));
}

}  // namespace

// Whole groups of four columns, the last one padded.
ColumnSums::ColumnSums(std::int32_t width) : width_(static_cast<std::size_t>(width)), partial_((width_ + 3) / 4 * 16) {}

void ColumnSums::Sum(const std::uint8_t* first, std::size_t stride, std::int32_t count) {
  bool fresh = true;
  while (count > 0) {
    const int rows = std::min(count, 4);
    switch (rows * 2 + (fresh ? 1 : 0)) {
      case 9: AddChunk<4, true>(first, stride); break;
      case 8: AddChunk<4, false>(first, stride); break;
      case 7: AddChunk<3, true>(first, stride); break;
      case 6: AddChunk<3, false>(first, stride); break;
      case 5: AddChunk<2, true>(first, stride); break;
      case 4: AddChunk<2, false>(first, stride); break;
      case 3: AddChunk<1, true>(first, stride); break;
      default: AddChunk<1, false>(first, stride); break;
    }
    fresh = false;
    first += stride * static_cast<std::size_t>(rows);
    count -= rows;
  }
}

// Four pixels that are transparent in every row of the chunk add nothing and
// are skipped, which spares the work for the empty parts of a picture. The
// first chunk (kFresh) writes the sums instead of adding to them.
template <int kRows, bool kFresh>
void ColumnSums::AddChunk(const std::uint8_t* first, std::size_t stride) {
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i zero = _mm_setzero_si128();
  const std::size_t whole = width_ / 4;
  auto addGroup = [&](std::size_t g, const __m128i* pixels) {
    auto* sums = reinterpret_cast<__m128i*>(&partial_[g * 16]);
    __m128i s[4] = {zero, zero, zero, zero};
    if (!kFresh) {
      for (int i = 0; i < 4; ++i) s[i] = _mm_loadu_si128(sums + i);
    }
    // Rows in pairs; an odd last row is paired with transparent pixels, which add nothing.
    for (int r = 0; r < kRows; r += 2) AddPairOfRows(pixels[r], r + 1 < kRows ? pixels[r + 1] : zero, s);
    for (int i = 0; i < 4; ++i) _mm_storeu_si128(sums + i, s[i]);
  };
  __m128i pixels[kRows];
  for (std::size_t g = 0; g < whole; ++g) {
    __m128i alpha = zero;
    for (int r = 0; r < kRows; ++r) {
      const std::uint8_t* p = first + stride * static_cast<std::size_t>(r) + g * 16;
      _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchBytes), _MM_HINT_T0);
      pixels[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      alpha = _mm_or_si128(alpha, _mm_and_si128(pixels[r], alphaBytes));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) != 0xFFFF) {
      addGroup(g, pixels);
    } else if (kFresh) {
      auto* sums = reinterpret_cast<__m128i*>(&partial_[g * 16]);
      for (int i = 0; i < 4; ++i) _mm_storeu_si128(sums + i, zero);
    }
  }
  if (whole * 4 < width_) {
    // The last, partial group: missing pixels are four zero bytes, which add nothing.
    for (int r = 0; r < kRows; ++r) {
      alignas(16) std::uint8_t tail[16] = {};
      std::memcpy(tail, first + stride * static_cast<std::size_t>(r) + whole * 16, (width_ - whole * 4) * 4);
      pixels[r] = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
    }
    addGroup(whole, pixels);
  }
}

}  // namespace quenby::imaging
