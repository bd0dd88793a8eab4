#include "icons/win/icon_file_gdi.h"

#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "icons/core/image_check.h"

namespace quenby::icons {
namespace {

// A BITMAPINFO with room for the largest colour table GDI reads.
struct BitmapDescription {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// The layout of a bitmap image that passed the image check: uncompressed, one
// plane, a depth GDI knows, every row inside its block. Everything else (PNG
// streams, hostile headers) never reaches GDI.
std::optional<ImageLayout> DrawableLayout(const IconFile& icon, int nIndex) {
  if (nIndex < 1 || nIndex > icon.ImageCount() || IsPngBlock(icon.ImageData(nIndex)) ||
      CheckImage(icon.ImageData(nIndex), icon.Entry(nIndex)) != ImageFault::None) {
    return std::nullopt;
  }
  return icon.ImageLayoutOf(nIndex);
}

// The block's own header and colour table with the height halved to the
// visible rows. Built afresh rather than pointing GDI at the block, so GDI
// reads no more table entries than the block was checked to hold.
BitmapDescription ColourDescription(std::span<const std::uint8_t> block, const ImageLayout& l) {
  BitmapDescription d{};
  std::memcpy(&d.header, block.data(), sizeof d.header);
  d.header.biSize = sizeof d.header;
  d.header.biHeight = l.height;
  d.header.biSizeImage = 0;
  const std::uint64_t usable = l.bitCount <= 8 ? std::uint64_t{1} << l.bitCount : 0;
  const auto entries = static_cast<std::size_t>(std::min(l.colourTableEntries, usable));
  d.header.biClrUsed = static_cast<DWORD>(entries);
  std::memcpy(d.colours, block.data() + kBitmapInfoHeaderSize, entries * sizeof(RGBQUAD));
  return d;
}

// One bit per pixel with black for 0 and white for 1, the form of the mask rows.
BitmapDescription MaskDescription(std::int32_t width, std::int32_t height) {
  BitmapDescription d{};
  d.header.biSize = sizeof d.header;
  d.header.biWidth = width;
  d.header.biHeight = height;
  d.header.biPlanes = 1;
  d.header.biBitCount = 1;
  d.colours[1] = {0xFF, 0xFF, 0xFF, 0};
  return d;
}

}  // namespace

GdiBitmap ImageBitmap(const IconFile& icon, HDC lHDC, int nIndex, IconImagePart part, bool draw, int x, int y,
                      int lWidth, int lHeight, DWORD eRasterOp, bool keep) {
  const auto layout = DrawableLayout(icon, nIndex);
  if (!layout) return {};
  const IconDirEntry& entry = icon.Entry(nIndex);
  const int width = entry.bWidth;
  const int height = entry.bHeight;
  if (width == 0 || height == 0) return {};
  const auto block = icon.ImageData(nIndex);

  const bool colour = part == IconImagePart::Colour;
  MemoryDC memory(CreateCompatibleDC(colour ? lHDC : nullptr));
  if (!memory) return {};
  // Made from the fresh memory context, the mask bitmap is monochrome.
  GdiBitmap bitmap(CreateCompatibleBitmap(colour ? lHDC : memory.get(), width, height));
  if (!bitmap) return {};
  {
    SelectGuard selected(memory.get(), bitmap.get());
    const BitmapDescription description =
        colour ? ColourDescription(block, *layout) : MaskDescription(layout->width, layout->height);
    const std::uint8_t* rows = block.data() + (colour ? layout->colourOffset : layout->maskOffset);
    // Never more scan lines than the block holds below its header.
    const UINT lines = static_cast<UINT>(std::min(height, layout->height));
    SetDIBitsToDevice(memory.get(), 0, 0, width, height, 0, 0, 0, lines, rows, description.Info(), DIB_RGB_COLORS);
    if (draw) {
      if (lWidth != 0 || lHeight != 0) {
        StretchBlt(lHDC, x, y, lWidth != 0 ? lWidth : width, lHeight != 0 ? lHeight : height, memory.get(), 0, 0, width,
                   height, eRasterOp);
      } else {
        BitBlt(lHDC, x, y, width, height, memory.get(), 0, 0, eRasterOp);
      }
    }
  }
  return keep ? std::move(bitmap) : GdiBitmap{};
}

Icon IconHandle(const IconFile& icon, HDC lHDC, int nIndex) {
  GdiBitmap colour = ImageBitmap(icon, lHDC, nIndex, IconImagePart::Colour, false, 0, 0, 0, 0, SRCCOPY, true);
  GdiBitmap mask = ImageBitmap(icon, lHDC, nIndex, IconImagePart::Mask, false, 0, 0, 0, 0, SRCCOPY, true);
  if (!colour || !mask) return {};
  ICONINFO info{TRUE, 0, 0, mask.get(), colour.get()};
  return Icon(CreateIconIndirect(&info));
}

ComPtr<IPicture> IconPicture(const IconFile& icon, HDC lHDC, int nIndex) {
  Icon handle = IconHandle(icon, lHDC, nIndex);
  if (!handle) return {};
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_ICON;
  description.icon.hicon = handle.get();
  ComPtr<IPicture> picture;
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.put())))) {
    return {};
  }
  handle.release();  // the picture destroys it
  return picture;
}

void DrawIconImage(const IconFile& icon, HDC lHDC, int nIndex, int eType, int x, int y, int lWidth, int lHeight,
                   DWORD eRasterOp) {
  ImageBitmap(icon, lHDC, nIndex, eType == 0 ? IconImagePart::Colour : IconImagePart::Mask, true, x, y, lWidth, lHeight,
              eRasterOp, false);
}

void SetIconFromBitmap(IconFile& icon, HDC lHDC, int nIndex, int x, int y, bool /*bSetMaskUsingTransparentColour*/,
                       COLORREF lTransparentColour, HDC lMaskHDC) {
  const auto layout = DrawableLayout(icon, nIndex);
  if (!layout) return;
  const int width = layout->width;
  const int height = layout->height;
  if (lTransparentColour == kTransparentFromCorner) lTransparentColour = GetPixel(lHDC, x, y);

  // Mono: 1 where the image shows, 0 where it is transparent.
  MemoryDC monoDC(CreateCompatibleDC(nullptr));
  if (!monoDC) return;
  GdiBitmap mono(CreateCompatibleBitmap(monoDC.get(), width, height));
  if (!mono) return;
  SelectGuard monoSelected(monoDC.get(), mono.get());
  if (lMaskHDC == nullptr) {
    // Colour to mono maps the source's background colour to 1; inverted, the
    // transparent colour becomes 0.
    const COLORREF oldBackground = SetBkColor(lHDC, lTransparentColour);
    BitBlt(monoDC.get(), 0, 0, width, height, lHDC, x, y, NOTSRCCOPY);
    SetBkColor(lHDC, oldBackground);
  } else {
    BitBlt(monoDC.get(), 0, 0, width, height, lMaskHDC, x, y, SRCCOPY);
  }

  // Colour: the source area with transparent pixels made black.
  MemoryDC colourDC(CreateCompatibleDC(lHDC));
  if (!colourDC) return;
  GdiBitmap colourBitmap(CreateCompatibleBitmap(lHDC, width, height));
  if (!colourBitmap) return;
  SelectGuard colourSelected(colourDC.get(), colourBitmap.get());
  BitBlt(colourDC.get(), 0, 0, width, height, lHDC, x, y, SRCCOPY);
  BitBlt(colourDC.get(), 0, 0, width, height, monoDC.get(), 0, 0, SRCAND);

  const auto block = icon.ImageData(nIndex);
  // Copies `source` into a section described by `description` with `rop`,
  // then its rows into the block at `offset`.
  auto convertInto = [&](const BitmapDescription& description, HDC source, DWORD rop, std::uint64_t offset,
                         std::uint64_t length) {
    MemoryDC sectionDC(CreateCompatibleDC(lHDC));
    if (!sectionDC) return;
    void* bits = nullptr;
    GdiBitmap section(CreateDIBSection(sectionDC.get(), description.Info(), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || bits == nullptr) return;
    SelectGuard sectionSelected(sectionDC.get(), section.get());
    BitBlt(sectionDC.get(), 0, 0, width, height, source, 0, 0, rop);
    GdiFlush();
    std::memcpy(block.data() + offset, bits, length);
  };
  convertInto(ColourDescription(block, *layout), colourDC.get(), SRCCOPY, layout->colourOffset, layout->colourLength);
  convertInto(MaskDescription(width, height), monoDC.get(), NOTSRCCOPY, layout->maskOffset, layout->maskLength);
}

}  // namespace quenby::icons
