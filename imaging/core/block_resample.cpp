#include <cstdint>

#include "imaging/core/column_sums.h"
#include "imaging/core/resample_paths.h"

namespace quenby::imaging {
namespace {

constexpr int kAlpha = 3;

// (c x a) \ 255 for each colour byte of four pixels, the alpha byte kept.
// The 16-bit products are divided exactly as (x + (x >> 8) + 1) >> 8, which
// holds for every product of two bytes; the alpha lane is multiplied by 255.
__m128i Premultiplied(__m128i pixels) {
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaBy255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto twoPixels = [&](__m128i wide) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
    const __m128i factor = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaBy255);
    const __m128i product = _mm_mullo_epi16(wide, factor);
    const __m128i rounded = _mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), _mm_set1_epi16(1));
    return _mm_srli_epi16(rounded, 8);
  };
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(twoPixels(_mm_unpacklo_epi8(pixels, zero)), twoPixels(_mm_unpackhi_epi8(pixels, zero)));
}

}  // namespace

// The sums are integers, so their order is free: each band of by rows is
// summed row by row per column, then per block of bx columns.
void BlockResample(const ConstPixelView& source, const PixelView& target) {
  const std::int32_t bx = source.width / target.width;
  const std::int32_t by = source.height / target.height;
  const std::uint64_t blockArea = std::uint64_t(bx) * std::uint64_t(by);
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  // A transparent pixel's premultiplied colour is 0, so only the count of
  // visible pixels needs to know which pixels are transparent.
  auto premultiplied = [&](__m128i pixels, __m128i transparent) {
    if (AllSet(transparent)) return _mm_setzero_si128();
    const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(pixels, alphaBits), alphaBits);
    return AllSet(opaque) ? pixels : Premultiplied(pixels);
  };
  ColumnSums<true> band(source.width);
  for (std::int32_t dy = 0; dy < target.height; ++dy) {
    band.Clear();
    band.AddRows(source.Pixel(0, dy * by), source.BytesPerScanLine(), by, premultiplied);
    band.Finish();
    for (std::int32_t dx = 0; dx < target.width; ++dx) {
      std::uint64_t sum[4] = {0, 0, 0, 0}, visible = 0;
      for (std::size_t x = std::size_t(dx) * bx; x < std::size_t(dx + 1) * bx; ++x) {
        for (int b = 0; b < 4; ++b) sum[b] += band.Totals(x)[b];
        visible += band.Visible(x);
      }
      std::uint8_t* out = target.Pixel(dx, dy);
      out[kAlpha] = static_cast<std::uint8_t>(sum[kAlpha] / blockArea);
      if (visible > 0) {
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / visible);
      }
    }
  }
}

}  // namespace quenby::imaging
