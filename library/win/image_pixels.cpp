#include "library/win/image_pixels.h"

#include <windows.h>

#include <algorithm>

#include "icons/core/ico_format.h"
#include "icons/core/image_check.h"
#include "imaging/core/png_writer.h"
#include "library/win/image_icon.h"
#include "platform/win/handles.h"

namespace quenby::library {
namespace {

// Bottom-up rows of one of an icon's bitmaps, as 32-bit pixels; a mask
// (bits 1) gives 1 for each transparent pixel.
std::vector<std::uint32_t> PixelsOf(HDC dc, HBITMAP bitmap, int width, int height, WORD bits) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
  } info{};
  info.header = {sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
  if (bits == 1) {
    // Mask rows are padded to 32 bits: one word per 32 pixels.
    const std::size_t words = static_cast<std::size_t>((width + 31) / 32);
    std::vector<std::uint32_t> rows(words * static_cast<std::size_t>(height));
    if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), rows.data(), reinterpret_cast<BITMAPINFO*>(&info),
                   DIB_RGB_COLORS)) {
      return {};
    }
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint8_t*>(rows.data() + static_cast<std::size_t>(y) * words);
      for (int x = 0; x < width; ++x) {
        const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            set ? 1u : 0u;
      }
    }
    return pixels;
  }
  if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                 DIB_RGB_COLORS)) {
    return {};
  }
  return pixels;
}

}  // namespace

ImagePixels PixelsOfImage(const icons::IconFile& icon, int image) {
  if (image < 1 || image > icon.ImageCount()) return {};
  WindowDC screen(nullptr);
  const Icon picture = MakeImageIcon(icon, screen.get(), image);
  ICONINFO parts{};
  if (!picture || !GetIconInfo(picture.get(), &parts)) return {};
  const GdiBitmap colour(parts.hbmColor);
  const GdiBitmap mask(parts.hbmMask);
  BITMAP size{};
  if (!colour || !GetObjectW(colour.get(), sizeof size, &size)) return {};
  ImagePixels result{size.bmWidth, size.bmHeight,
                     PixelsOf(screen.get(), colour.get(), size.bmWidth, size.bmHeight, 32)};
  if (result.pixels.empty()) return {};
  // An image without an alpha channel takes its transparency from the mask.
  if (std::none_of(result.pixels.begin(), result.pixels.end(), [](std::uint32_t p) { return (p >> 24) != 0; })) {
    const std::vector<std::uint32_t> transparent = PixelsOf(screen.get(), mask.get(), result.width, result.height, 1);
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
      const bool clear = i < transparent.size() && transparent[i] != 0;
      result.pixels[i] = clear ? 0u : (result.pixels[i] | 0xFF000000u);
    }
  }
  return result;
}

std::vector<std::uint8_t> ImageAsPng(const icons::IconFile& icon, int image) {
  if (image < 1 || image > icon.ImageCount()) return {};
  const auto block = icon.ImageData(image);
  if (icons::IsPngBlock(block)) {
    // Only a stream that passes the image check leaves as it is.
    if (icons::CheckImage(block, icon.Entry(image)) != icons::ImageFault::None) return {};
    return {block.begin(), block.end()};
  }
  const ImagePixels image32 = PixelsOfImage(icon, image);
  if (image32.pixels.empty()) return {};
  // 0xAARRGGBB in memory is blue, green, red, alpha: the pixel view's order.
  const imaging::ConstPixelView view{reinterpret_cast<const std::uint8_t*>(image32.pixels.data()), image32.width,
                                     image32.height};
  return imaging::EncodePng(view);
}

}  // namespace quenby::library
