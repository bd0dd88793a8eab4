#pragma once
// Per source column, the premultiplied sums of a band of rows: blue x alpha,
// green x alpha, red x alpha and 255 x alpha, exact. Dividing a colour sum by
// the alpha sum (times 255) gives the colour of the visible pixels weighted
// by how much each covers, so a partly transparent pixel keeps its colour.
// Rows are read whole, in memory order, four pixels at a time (SSE2, which
// every x86-64 processor has) and up to four rows at once, two rows' products
// made and added in one step; the sums are 32 bits, which hold a band of
// 65,536 rows.
#include <emmintrin.h>

#include <cstdint>
#include <vector>

namespace quenby::imaging {

class ColumnSums {
 public:
  explicit ColumnSums(std::int32_t width);

  // Sums `count` rows (1 to 65,536), the first at `first`, each `stride`
  // bytes above the last.
  void Sum(const std::uint8_t* first, std::size_t stride, std::int32_t count);
  // The four sums of column x over the rows summed.
  const std::uint32_t* Totals(std::size_t x) const { return &partial_[x * 4]; }

 private:
  template <int kRows, bool kFresh>
  void AddChunk(const std::uint8_t* first, std::size_t stride);

  std::size_t width_;
  std::vector<std::uint32_t> partial_;  // four lanes per column
};

}  // namespace quenby::imaging
