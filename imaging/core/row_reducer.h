#pragma once
// A picture reduced while it is decoded: its rows come one at a time and only
// the band of rows one reduced row needs is kept, so that a picture far
// larger than its reduction never lies whole in memory. The result is what
// the resampler's area path makes of the whole picture.
//
//   RowReducer reducer(16000, 16000, 4096, RowOrder::TopDown);
//   for each row y from the top: reducer.AddRow(y, bytes);   // width x 4 bytes, BGRA
//   AlphaPixels reduced = reducer.Finish();
#include <cstdint>
#include <vector>

#include "imaging/core/alpha_pixels.h"
#include "imaging/core/area_resampler.h"

namespace quenby::imaging {

// The order in which a file stores its rows.
enum class RowOrder { TopDown, BottomUp };

class RowReducer {
 public:
  // newWidth is below width; the height follows as the resampler rounds it.
  RowReducer(std::int32_t width, std::int32_t height, std::int32_t newWidth, RowOrder order);

  // Row yFromTop, width x 4 bytes. Rows come in the order given; a row
  // skipped is transparent. Throws PictureError for a row out of order.
  void AddRow(std::int32_t yFromTop, const std::uint8_t* bytes);
  // The reduced picture; rows not given are transparent.
  AlphaPixels Finish();

 private:
  // Memory rows count from the bottom, as the resampler reads them.
  void Push(std::int32_t row, const std::uint8_t* bytes);
  std::uint8_t* Slot(std::int32_t row);

  std::int32_t height_;
  bool ascending_;  // memory rows arrive from row 0 up
  std::size_t stride_;
  AlphaPixels target_;
  AreaResampler resampler_;
  std::int32_t capacity_;  // rows the band holds
  std::vector<std::uint8_t> band_;
  std::int32_t base_;        // the memory row in the band's first slot
  std::int32_t next_;        // the memory row expected next
  std::int32_t nextTarget_;  // the target row written next
};

}  // namespace quenby::imaging
