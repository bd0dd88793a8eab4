#pragma once
// What every picture reader shares: bounds-checked reading of the file's
// bytes, the size limits, palettes and writing pixels by top-down position.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/core/picture_reader.h"
#include "imaging/core/row_reducer.h"

namespace quenby::imaging::decoding {

[[noreturn]] void Fail(const char* reason);
[[noreturn]] void FailTruncated();

// Reads the file from front to back; running past its end throws "truncated".
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t position = 0);

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }
  std::span<const std::uint8_t> All() const { return bytes_; }

  void Seek(std::size_t position);
  void Skip(std::size_t count);
  std::span<const std::uint8_t> Take(std::size_t count);
  std::uint8_t U8();
  std::uint16_t U16Le();
  std::uint32_t U32Le();
  std::uint16_t U16Be();
  std::uint32_t U32Be();

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

struct Colour {
  std::uint8_t blue = 0, green = 0, red = 0, alpha = 255;
};

inline Colour Grey(std::uint8_t level) { return {level, level, level, 255}; }

// A colour table; an index outside it reads as opaque black.
class Palette {
 public:
  void Add(Colour colour) { colours_.push_back(colour); }
  std::size_t Size() const { return colours_.size(); }
  Colour At(std::size_t index) const { return index < colours_.size() ? colours_[index] : Colour{}; }

 private:
  std::vector<Colour> colours_;
};

// The picture being decoded, addressed top-down as files usually store it.
// A reader that writes its rows one after another, in the file's order, may
// give a longest side: a larger picture is then reduced while it is decoded
// (row_reducer.h) and never held whole. Its rows are finished in order; a
// row written after a later one is refused as damaged data.
class Canvas {
 public:
  // Refuses sizes of zero and beyond the limits before allocating.
  Canvas(std::int64_t width, std::int64_t height);
  // maxSide 0 holds the picture whole.
  Canvas(std::int64_t width, std::int64_t height, RowOrder order, std::int32_t maxSide);

  // The picture's size as the file gives it.
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::uint64_t PixelCount() const {
    return static_cast<std::uint64_t>(Width()) * static_cast<std::uint64_t>(Height());
  }
  void Set(std::int32_t x, std::int32_t yFromTop, Colour colour) {
    std::uint8_t* p = At(x, yFromTop);
    p[0] = colour.blue;
    p[1] = colour.green;
    p[2] = colour.red;
    p[3] = colour.alpha;
  }
  void SetAlpha(std::int32_t x, std::int32_t yFromTop, std::uint8_t alpha) { At(x, yFromTop)[3] = alpha; }
  // One byte of a pixel: 0 blue, 1 green, 2 red, 3 alpha.
  void SetByte(std::int32_t x, std::int32_t yFromTop, int byte, std::uint8_t value) { At(x, yFromTop)[byte] = value; }
  // The picture, reduced when it was decoded so.
  AlphaPixels Take();

 private:
  std::uint8_t* At(std::int32_t x, std::int32_t yFromTop) {
    if (reducer_) return RowBeingReduced(yFromTop) + static_cast<std::size_t>(x) * 4;
    return pixels_.View().Pixel(x, height_ - 1 - yFromTop);
  }
  std::uint8_t* RowBeingReduced(std::int32_t yFromTop);

  std::int32_t width_ = 0, height_ = 0;
  AlphaPixels pixels_;
  std::unique_ptr<RowReducer> reducer_;
  std::vector<std::uint8_t> row_;  // the row being written, while reducing
  std::int32_t rowFromTop_ = -1;
};

// Refuses a picture that needs more bytes than the file holds.
void RequireBytes(std::uint64_t needed, std::size_t available);

// Run-length data of a format gives at most `longestRun` units (bytes or
// pixels) for every `packetBytes` bytes of a packet: a picture needing more
// units than the compressed bytes the file holds can give is refused before
// anything is allocated.
void RequireRunLengthData(std::uint64_t decodedUnits, std::size_t compressedBytes, std::uint64_t longestRun,
                          std::uint64_t packetBytes);

// A big-endian 16-bit sample reduced to a byte, rounded.
inline std::uint8_t ByteOf16(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint8_t>(((high << 8 | low) * 255u + 32767u) / 65535u);
}

// A sample of `bits` bits (1..16) scaled to 0..255, rounded.
inline std::uint8_t ScaleToByte(std::uint32_t value, std::uint32_t maxValue) {
  if (value >= maxValue) return 255;
  return static_cast<std::uint8_t>((value * 255u + maxValue / 2) / maxValue);
}

// One bit-field of a packed pixel (BMP masks, 16-bit Targa).
class BitField {
 public:
  BitField() = default;
  explicit BitField(std::uint32_t mask);
  bool Present() const { return bits_ != 0; }
  std::uint8_t Extract(std::uint32_t pixel) const {
    return ScaleToByte((pixel >> shift_) & ((std::uint32_t{1} << bits_) - 1u), (std::uint32_t{1} << bits_) - 1u);
  }

 private:
  int shift_ = 0;
  int bits_ = 0;
};

// The readers of each format; each takes the whole file. Those that decode
// row after row take a longest side too (0: none), beyond which they reduce
// the picture as they decode it.
AlphaPixels ReadBmp(std::span<const std::uint8_t> bytes);
AlphaPixels ReadNetpbm(std::span<const std::uint8_t> bytes, std::int32_t maxSide = 0);
AlphaPixels ReadTarga(std::span<const std::uint8_t> bytes, std::int32_t maxSide = 0);
AlphaPixels ReadPcx(std::span<const std::uint8_t> bytes, std::int32_t maxSide = 0);
AlphaPixels ReadWbmp(std::span<const std::uint8_t> bytes, std::int32_t maxSide = 0);
AlphaPixels ReadSgi(std::span<const std::uint8_t> bytes);
AlphaPixels ReadPsd(std::span<const std::uint8_t> bytes);

}  // namespace quenby::imaging::decoding
