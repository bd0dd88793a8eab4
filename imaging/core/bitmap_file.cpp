/*
 * Builds the two headers of a 32-bit bitmap file byte by byte, low byte first, so that neither
 * struct padding nor the machine's byte order matters, and leaves the fields it does not set at
 * zero.
 */
#include "imaging/core/bitmap_file.h"

namespace quenby::imaging {
namespace {

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::array<std::uint8_t, kBitmapInfoSize> BitmapInfoBytes(std::int32_t width, std::int32_t height) {
  std::array<std::uint8_t, kBitmapInfoSize> info{};
  Put32(&info[0], 40);
  Put32(&info[4], static_cast<std::uint32_t>(width));
  Put32(&info[8], static_cast<std::uint32_t>(height));
  info[12] = 1;   // planes
  info[14] = 32;  // bits per pixel
  Put32(&info[20], static_cast<std::uint32_t>(width) * 4u * static_cast<std::uint32_t>(height));
  return info;
}

std::array<std::uint8_t, kBitmapFileHeaderSize> BitmapFileHeaderBytes(std::uint32_t imageSize) {
  std::array<std::uint8_t, kBitmapFileHeaderSize> header{};
  header[0] = 'B';
  header[1] = 'M';
  // The size field counts the headers too: 16 pixel bytes give 16 + 58 = 74.
  Put32(&header[2], imageSize + kSavedPixelOffset);
  Put32(&header[10], kSavedPixelOffset);
  return header;
}

}  // namespace quenby::imaging
