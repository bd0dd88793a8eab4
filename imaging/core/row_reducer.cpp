/*
 * Reduces a picture row by row through a sliding band of source rows. AddRow converts the row
 * number to a memory row and fills any gap with zero rows; Push stores each row in the slot that
 * Slot finds, then has the resampler write every target row whose source rows are all present.
 * Finish pads the missing rows and moves the target out, so it must be the last call.
 */
#include "imaging/core/row_reducer.h"

#include <algorithm>
#include <cstring>

#include "imaging/core/alpha_resample.h"
#include "imaging/core/picture_reader.h"

namespace quenby::imaging {
namespace {

AlphaPixels ReducedPicture(std::int32_t width, std::int32_t height, std::int32_t newWidth) {
  const ResampleSize size = ResampledSize(width, height, newWidth);
  return AlphaPixels(size.width, size.height);
}

}  // namespace

// The initialisers run in the order the members are declared: the resampler needs target_, and the
// band and its base need capacity_. Reducing width 16000 to 4096 gives 16000 / 4096 + 3 = 6 slots,
// if the picture is that high. Descending rows fill the band from its last slot down.
RowReducer::RowReducer(std::int32_t width, std::int32_t height, std::int32_t newWidth, RowOrder order)
    : height_(height),
      ascending_(order == RowOrder::BottomUp),
      stride_(static_cast<std::size_t>(width) * 4),
      target_(ReducedPicture(width, height, newWidth)),
      resampler_(width, height, target_.View()),
      // A target row covers at most width / newWidth + 2 source rows; one
      // more slot takes the row that arrives before the band moves on.
      capacity_(std::min(height, width / newWidth + 3)),
      band_(static_cast<std::size_t>(capacity_) * stride_),
      base_(ascending_ ? 0 : height - capacity_),
      next_(ascending_ ? 0 : height - 1),
      nextTarget_(ascending_ ? 0 : target_.Height() - 1) {}

void RowReducer::AddRow(std::int32_t yFromTop, const std::uint8_t* bytes) {
  const std::int32_t row = height_ - 1 - yFromTop;
  const bool inOrder = ascending_ ? row >= next_ && row < height_ : row <= next_ && row >= 0;
  // A repeated or earlier row is refused because target rows that used it may already be written.
  // The check also guarantees that the loop below reaches the row.
  if (!inOrder) throw PictureError("the picture data is damaged");
  while (next_ != row) Push(next_, nullptr);
  Push(row, bytes);
}

AlphaPixels RowReducer::Finish() {
  while (ascending_ ? next_ < height_ : next_ >= 0) Push(next_, nullptr);
  return std::move(target_);
}

std::uint8_t* RowReducer::Slot(std::int32_t row) {
  std::int32_t slot = row - base_;
  if (slot < 0 || slot >= capacity_) {
    // The band moves on: it keeps the rows the next target row still needs,
    // which arrived last, at the end the rows come from.
    const std::int32_t keepFirst = ascending_ ? resampler_.FirstRow(nextTarget_) : row + 1;
    // Descending example: with 6 slots, base 10 and row 9 arriving, an EndRow of 13 keeps rows 10
    // to 12. The new base is 7, so they move from slots 0-2 to 3-5 and row 9 takes slot 2.
    const std::int32_t keepEnd = ascending_ ? row : resampler_.EndRow(nextTarget_);
    const std::int32_t newBase = ascending_ ? keepFirst : keepEnd - capacity_;
    if (keepEnd > keepFirst) {
      // The old and new places can overlap, hence memmove.
      std::memmove(band_.data() + static_cast<std::size_t>(keepFirst - newBase) * stride_,
                   band_.data() + static_cast<std::size_t>(keepFirst - base_) * stride_,
                   static_cast<std::size_t>(keepEnd - keepFirst) * stride_);
    }
    base_ = newBase;
    slot = row - base_;
  }
  return band_.data() + static_cast<std::size_t>(slot) * stride_;
}

void RowReducer::Push(std::int32_t row, const std::uint8_t* bytes) {
  std::uint8_t* slot = Slot(row);
  if (bytes) {
    std::memcpy(slot, bytes, stride_);
  } else {
    // Slots are reused, so a skipped row must be cleared of the old pixels.
    std::memset(slot, 0, stride_);
  }
  next_ = ascending_ ? row + 1 : row - 1;
  const auto rowsAt = [this](std::int32_t first) -> const std::uint8_t* {
    return band_.data() + static_cast<std::size_t>(first - base_) * stride_;
  };
  // Every target row whose band is complete now.
  if (ascending_) {
    // EndRow is one past the last source row needed, hence row + 1.
    while (nextTarget_ < target_.Height() && resampler_.EndRow(nextTarget_) <= row + 1) {
      resampler_.WriteRow(nextTarget_++, rowsAt, stride_);
    }
  } else {
    while (nextTarget_ >= 0 && resampler_.FirstRow(nextTarget_) >= row) {
      resampler_.WriteRow(nextTarget_--, rowsAt, stride_);
    }
  }
}

}  // namespace quenby::imaging
