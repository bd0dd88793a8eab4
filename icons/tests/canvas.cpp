/*
 * Backs a test canvas with a DIB section, so GDI draws through the device context while the tests
 * read the same pixels straight from memory.
 */
#include "icons/tests/canvas.h"

namespace quenby::testing {
namespace {

HBITMAP MakeSection(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, so row y starts y * width pixels after the first
  // one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = static_cast<std::uint32_t*>(pixels);
  return bitmap;
}

}  // namespace

Canvas::Canvas(int width, int height, COLORREF fill)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(MakeSection(width, height, &bits_)),
      selected_(dc_.get(), bitmap_.get()) {
  Fill(fill);
}

std::uint32_t Canvas::Pixel(int x, int y) const {
  // GDI may still hold drawing calls in its batch; reading the memory without a flush could show
  // old pixels.
  GdiFlush();
  return Row(y)[x] & 0xFFFFFFu;
}

void Canvas::Fill(COLORREF colour) {
  GdiBrush brush(CreateSolidBrush(colour));
  RECT all{0, 0, width_, height_};
  FillRect(dc(), &all, brush.get());
  GdiFlush();
}

bool Canvas::AllPixelsAre(std::uint32_t rgb) const {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (Pixel(x, y) != rgb) return false;
    }
  }
  return true;
}

}  // namespace quenby::testing
