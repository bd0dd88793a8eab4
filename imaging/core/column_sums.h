#pragma once
// Per source column, the premultiplied sums of a band of rows: blue x alpha,
// green x alpha, red x alpha and 255 x alpha, exact. Dividing a colour sum by
// the alpha sum (times 255) gives the colour of the visible pixels weighted
// by how much each covers, so a partly transparent pixel keeps its colour.
// Rows are read whole, in memory order, four pixels at a time (SSE2, which
// every x86-64 processor has) and up to four rows at once; the products fit
// 16 bits and are summed in 32 bits, which hold a band of 65,536 rows.
#include <emmintrin.h>

#include <cstdint>
#include <vector>

namespace quenby::imaging {

// The four products of one pixel: (b, g, r) x a and 255 x a, in 32 bits.
struct PremultipliedPixel {
  std::uint32_t sums[4];
};
PremultipliedPixel Premultiply(const std::uint8_t* pixel);

class ColumnSums {
 public:
  explicit ColumnSums(std::int32_t width);

  void Clear();
  // Adds `count` rows, the first at `first`, each `stride` bytes above the
  // last; at most 65,536 rows between Clear and Finish.
  void AddRows(const std::uint8_t* first, std::size_t stride, std::int32_t count);
  // The band is complete: Totals may be read.
  void Finish();
  // The four sums of column x over the band, whole numbers held exactly.
  const double* Totals(std::size_t x) const { return &totals_[x * 4]; }

 private:
  template <int kRows>
  void AddChunk(const std::uint8_t* first, std::size_t stride);

  std::size_t width_;
  std::size_t groups_;
  std::vector<std::uint32_t> partial_;  // four lanes per column
  std::vector<double> totals_;
};

}  // namespace quenby::imaging
