#include "imaging/core/column_sums.h"

#include <algorithm>
#include <cstring>

namespace quenby::imaging {
namespace {

constexpr int kAlpha = 3;
constexpr std::size_t kPrefetchBytes = 4096;

// The products of two pixels held in 16-bit lanes: each colour lane times the
// pixel's alpha, the alpha lane times 255 (alpha | 255 is 255). Two bytes'
// product fits the lane exactly.
inline __m128i Products(__m128i wide) {
  const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
  return _mm_mullo_epi16(wide, _mm_or_si128(alpha, alphaLanes));
}

// Adds the products of four pixels to their four sums, one vector a pixel.
inline void AddProducts(__m128i pixels, __m128i* sums) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = Products(_mm_unpacklo_epi8(pixels, zero));
  const __m128i high = Products(_mm_unpackhi_epi8(pixels, zero));
  sums[0] = _mm_add_epi32(sums[0], _mm_unpacklo_epi16(low, zero));
  sums[1] = _mm_add_epi32(sums[1], _mm_unpackhi_epi16(low, zero));
  sums[2] = _mm_add_epi32(sums[2], _mm_unpacklo_epi16(high, zero));
  sums[3] = _mm_add_epi32(sums[3], _mm_unpackhi_epi16(high, zero));
}

}  // namespace

PremultipliedPixel Premultiply(const std::uint8_t* pixel) {
  const std::uint32_t a = pixel[kAlpha];
  return {{pixel[0] * a, pixel[1] * a, pixel[2] * a, 255 * a}};
}

ColumnSums::ColumnSums(std::int32_t width)
    : width_(static_cast<std::size_t>(width)),
      groups_((width_ + 3) / 4),
      partial_(groups_ * 16),
      totals_(groups_ * 16) {}

void ColumnSums::Clear() { std::fill(partial_.begin(), partial_.end(), 0u); }

void ColumnSums::AddRows(const std::uint8_t* first, std::size_t stride, std::int32_t count) {
  while (count > 0) {
    const int rows = std::min(count, 4);
    switch (rows) {
      case 4: AddChunk<4>(first, stride); break;
      case 3: AddChunk<3>(first, stride); break;
      case 2: AddChunk<2>(first, stride); break;
      default: AddChunk<1>(first, stride); break;
    }
    first += stride * static_cast<std::size_t>(rows);
    count -= rows;
  }
}

// Four pixels that are transparent in every row of the chunk add nothing and
// are skipped, which spares the work for the empty parts of a picture.
template <int kRows>
void ColumnSums::AddChunk(const std::uint8_t* first, std::size_t stride) {
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const std::size_t whole = width_ / 4;
  auto addGroup = [&](std::size_t g, const __m128i* pixels) {
    auto* sums = reinterpret_cast<__m128i*>(&partial_[g * 16]);
    __m128i s[4] = {_mm_loadu_si128(sums), _mm_loadu_si128(sums + 1), _mm_loadu_si128(sums + 2),
                    _mm_loadu_si128(sums + 3)};
    for (int r = 0; r < kRows; ++r) AddProducts(pixels[r], s);
    for (int i = 0; i < 4; ++i) _mm_storeu_si128(sums + i, s[i]);
  };
  __m128i pixels[kRows];
  for (std::size_t g = 0; g < whole; ++g) {
    __m128i alpha = _mm_setzero_si128();
    for (int r = 0; r < kRows; ++r) {
      const std::uint8_t* p = first + stride * static_cast<std::size_t>(r) + g * 16;
      _mm_prefetch(reinterpret_cast<const char*>(p + kPrefetchBytes), _MM_HINT_T0);
      pixels[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      alpha = _mm_or_si128(alpha, _mm_and_si128(pixels[r], alphaBytes));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) != 0xFFFF) addGroup(g, pixels);
  }
  if (whole < groups_) {
    // The last, partial group: missing pixels are four zero bytes, which add nothing.
    for (int r = 0; r < kRows; ++r) {
      alignas(16) std::uint8_t tail[16] = {};
      std::memcpy(tail, first + stride * static_cast<std::size_t>(r) + whole * 16, (width_ - whole * 4) * 4);
      pixels[r] = _mm_load_si128(reinterpret_cast<const __m128i*>(tail));
    }
    addGroup(whole, pixels);
  }
}

void ColumnSums::Finish() {
  for (std::size_t i = 0; i < partial_.size(); ++i) totals_[i] = static_cast<double>(partial_[i]);
}

}  // namespace quenby::imaging
