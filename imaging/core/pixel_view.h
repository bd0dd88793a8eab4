#pragma once
// A 32-bit picture in memory: blue, green, red, alpha bytes per pixel, rows
// bottom-up, each row exactly width x 4 bytes. The view borrows the memory;
// AlphaPixels owns it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quenby::imaging {

template <typename Byte>
struct BasicPixelView {
  Byte* bits = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;

  // A writable view reads as a read-only one.
  operator BasicPixelView<const Byte>() const { return {bits, width, height}; }

  std::size_t BytesPerScanLine() const { return static_cast<std::size_t>(width) * 4; }
  std::size_t ImageSize() const { return BytesPerScanLine() * static_cast<std::size_t>(height); }
  bool Empty() const { return bits == nullptr || width <= 0 || height <= 0; }
  // Pixel at column x of memory row r (row 0 is the bottom line).
  Byte* Pixel(std::int32_t x, std::int32_t r) const {
    return bits + static_cast<std::size_t>(r) * BytesPerScanLine() + static_cast<std::size_t>(x) * 4;
  }
};

using PixelView = BasicPixelView<std::uint8_t>;
using ConstPixelView = BasicPixelView<const std::uint8_t>;

class AlphaPixels {
 public:
  AlphaPixels() = default;
  // A picture of transparent black; throws std::bad_alloc when too large.
  AlphaPixels(std::int32_t width, std::int32_t height);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  PixelView View() { return {bytes_.data(), width_, height_}; }
  ConstPixelView View() const { return {bytes_.data(), width_, height_}; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace quenby::imaging
