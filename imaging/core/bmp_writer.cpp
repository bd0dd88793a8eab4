/*
 * Turns a picture in memory into the bytes of a whole bitmap file. At 32 bits the pixels are
 * copied in one block behind the ready-made headers; at 24 bits the headers are written field by
 * field and each row loses its alpha bytes and gains padding. Both ways keep the rows in memory
 * order, and a positive height in the header marks the first of them as the bottom one.
 */
#include "imaging/core/bmp_writer.h"

#include <stdexcept>

#include "imaging/core/bitmap_file.h"

namespace quenby::imaging {
namespace {

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const ConstPixelView& picture, int bitsPerPixel) {
  std::vector<std::uint8_t> out;
  if (bitsPerPixel == 32) {
    const auto header = BitmapFileHeaderBytes(static_cast<std::uint32_t>(picture.ImageSize()));
    const auto info = BitmapInfoBytes(picture.width, picture.height);
    out.assign(header.begin(), header.end());
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), picture.bits, picture.bits + picture.ImageSize());
    return out;
  }
  if (bitsPerPixel != 24) throw std::invalid_argument("bitmaps are saved with 24 or 32 bits a pixel");
  // Rounded up to a multiple of four: 5 pixels take 15 bytes and one of padding.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(picture.height);
  constexpr std::uint32_t kPixelOffset = 54;
  out.reserve(kPixelOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put(out, kPixelOffset + imageSize, 4);
  Put(out, 0, 4);
  Put(out, kPixelOffset, 4);
  Put(out, 40, 4);
  Put(out, static_cast<std::uint32_t>(picture.width), 4);
  Put(out, static_cast<std::uint32_t>(picture.height), 4);
  Put(out, 1, 2);
  Put(out, 24, 2);
  Put(out, 0, 4);
  Put(out, imageSize, 4);
  out.insert(out.end(), 16, 0);  // resolutions and colour counts
  for (std::int32_t r = 0; r < picture.height; ++r) {
    const std::uint8_t* p = picture.Pixel(0, r);
    for (std::int32_t x = 0; x < picture.width; ++x, p += 4) out.insert(out.end(), p, p + 3);
    out.insert(out.end(), rowBytes - static_cast<std::uint32_t>(picture.width) * 3, 0);
  }
  return out;
}

// Looks at every fourth byte, the alpha, and stops at the first below 255; a picture without
// pixels gives 24.
int BmpDepthFor(const ConstPixelView& picture) {
  for (std::size_t i = 3; i < picture.ImageSize(); i += 4) {
    if (picture.bits[i] != 255) return 32;
  }
  return 24;
}

}  // namespace quenby::imaging
