/*
 * Shared groundwork of the picture readers. ByteReader checks each move against the end of the
 * file before making it, so a short file ends in a PictureError, not in a read outside the span. A
 * Canvas either holds the whole picture or, when it reduces, a single row that goes to the reducer
 * as soon as a different row is addressed. Take sends the last row and must therefore come after
 * all writing.
 */
#include "imaging/core/picture_decoding.h"

#include <algorithm>
#include <bit>
#include <string>

#include "imaging/core/working_copy.h"

namespace quenby::imaging::decoding {

void Fail(const char* reason) { throw PictureError(reason); }

void FailTruncated() { Fail("the file is truncated"); }

ByteReader::ByteReader(std::span<const std::uint8_t> bytes, std::size_t position) : bytes_(bytes) { Seek(position); }

// The end itself is a valid position with nothing remaining. As position_ never exceeds the size,
// the unsigned subtraction in Remaining cannot wrap.
void ByteReader::Seek(std::size_t position) {
  if (position > bytes_.size()) FailTruncated();
  position_ = position;
}

void ByteReader::Skip(std::size_t count) {
  // Adding first and comparing afterwards could wrap round for a huge count.
  if (count > Remaining()) FailTruncated();
  position_ += count;
}

std::span<const std::uint8_t> ByteReader::Take(std::size_t count) {
  if (count > Remaining()) FailTruncated();
  const auto taken = bytes_.subspan(position_, count);
  position_ += count;
  return taken;
}

std::uint8_t ByteReader::U8() { return Take(1)[0]; }

std::uint16_t ByteReader::U16Le() {
  const auto b = Take(2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ByteReader::U32Le() {
  const auto b = Take(4);
  // The top byte is widened first because 0x80 or more shifted by 24 does not fit a signed int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t ByteReader::U16Be() {
  const auto b = Take(2);
  return static_cast<std::uint16_t>((b[0] << 8) | b[1]);
}

std::uint32_t ByteReader::U32Be() {
  const auto b = Take(4);
  return (static_cast<std::uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

Canvas::Canvas(std::int64_t width, std::int64_t height) : Canvas(width, height, RowOrder::TopDown, 0) {}

Canvas::Canvas(std::int64_t width, std::int64_t height, RowOrder order, std::int32_t maxSide) {
  CheckPictureSize(width, height);
  width_ = static_cast<std::int32_t>(width);
  height_ = static_cast<std::int32_t>(height);
  const std::int32_t reducedWidth = maxSide > 0 ? WorkingWidth(width_, height_, maxSide) : width_;
  if (reducedWidth >= width_) {
    pixels_ = AlphaPixels(width_, height_);
    return;
  }
  reducer_ = std::make_unique<RowReducer>(width_, height_, reducedWidth, order);
  row_.resize(static_cast<std::size_t>(width_) * 4);
}

std::uint8_t* Canvas::RowBeingReduced(std::int32_t yFromTop) {
  if (yFromTop != rowFromTop_) {
    // The row before is finished: it goes to the reduction, and the new one starts transparent.
    if (rowFromTop_ >= 0) reducer_->AddRow(rowFromTop_, row_.data());
    rowFromTop_ = yFromTop;
    std::fill(row_.begin(), row_.end(), std::uint8_t{0});
  }
  return row_.data();
}

AlphaPixels Canvas::Take() {
  if (!reducer_) return std::move(pixels_);
  // No later row pushes the last one out, so it is handed over here.
  if (rowFromTop_ >= 0) reducer_->AddRow(rowFromTop_, row_.data());
  rowFromTop_ = -1;
  return reducer_->Finish();
}

void RequireBytes(std::uint64_t needed, std::size_t available) {
  if (needed > available) FailTruncated();
}

void RequireRunLengthData(std::uint64_t decodedUnits, std::size_t compressedBytes, std::uint64_t longestRun,
                          std::uint64_t packetBytes) {
  // The 1 added covers a packet cut short by the division: 11 bytes in packets of 2 with runs of
  // 63 allow (5 + 1) * 63 = 378 units.
  if (decodedUnits > (compressedBytes / packetBytes + 1) * longestRun) FailTruncated();
}

BitField::BitField(std::uint32_t mask) {
  // An empty mask leaves bits_ at 0, which Present reports as missing.
  if (mask == 0) return;
  shift_ = std::countr_zero(mask);
  bits_ = std::countr_one(mask >> shift_);
  // Eight bits are all a byte can show; the lower ones are dropped.
  if (bits_ > 8) {
    // Mask 0x3FF has shift 0 and 10 bits; it becomes shift 2 and 8 bits.
    shift_ += bits_ - 8;
    bits_ = 8;
  }
}

}  // namespace quenby::imaging::decoding

namespace quenby::imaging {

void CheckPictureSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) throw PictureError("the picture has no pixels");
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4 > kMaxPictureBytes) {
    throw PictureError("the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels)");
  }
}

}  // namespace quenby::imaging
