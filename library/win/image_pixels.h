#pragma once
// One image of an icon as plain pixels, whatever its block holds: 32 bits,
// blue, green, red, alpha, rows bottom-up, straight alpha (an image without
// an alpha channel takes its transparency from its mask). For the clipboard's
// picture and for images saved as PNG files.
//
//   ImagePixels pixels = PixelsOfImage(icon, 3);
//   std::vector<std::uint8_t> png = ImageAsPng(icon, 3);  // empty: cannot be drawn
#include <cstdint>
#include <vector>

#include "icons/core/icon_file.h"

namespace quenby::library {

struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, bottom-up
};

// Empty pixels for an index out of range or an image that fails the image check.
ImagePixels PixelsOfImage(const icons::IconFile& icon, int image);

// The image as a PNG file: a PNG block as it is stored, a bitmap converted to
// 32-bit RGBA. Empty when the image cannot be drawn.
std::vector<std::uint8_t> ImageAsPng(const icons::IconFile& icon, int image);

}  // namespace quenby::library
