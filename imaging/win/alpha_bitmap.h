#pragma once
// A 32-bit picture with an alpha channel, held as a DIB section that stays
// selected into its own memory device context: the program reads and writes
// the pixels directly and GDI copies into and paints from the same memory.
// The pixel arithmetic lives in imaging/alpha_pixels.h.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <vfw.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "imaging/core/bitmap_file.h"
#include "imaging/core/pixel_view.h"
#include "platform/win/handles.h"

namespace quenby::imaging {

namespace handle_traits {
inline void CloseDrawDib(HDRAWDIB h) { DrawDibClose(h); }
}  // namespace handle_traits
using DrawDibContext = UniqueHandle<quenby::handle_traits::NullInvalid<HDRAWDIB, handle_traits::CloseDrawDib>>;

class AlphaBitmap {
 public:
  AlphaBitmap() = default;
  ~AlphaBitmap() { Release(); }
  AlphaBitmap(const AlphaBitmap&) = delete;
  AlphaBitmap& operator=(const AlphaBitmap&) = delete;

  bool UseDrawDib() const { return static_cast<bool>(drawDib_); }
  void UseDrawDib(bool bState);

  bool CreateDIB(HDC lHDC, std::int32_t lWidth, std::int32_t lHeight, HBITMAP& hDib);
  void CreateFromPicture(IPicture* picThis);
  void CreateFromHBitmap(HBITMAP hBmp);
  bool Create(std::int32_t lWidth, std::int32_t lHeight);

  std::int32_t BytesPerScanLine() const { return Width() * 4; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }

  void LoadPictureBlt(HDC lHDC, std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0, std::int32_t lSrcWidth = -1,
                      std::int32_t lSrcHeight = -1, DWORD eRop = SRCCOPY);
  // Throws ObjectError 17 when the file cannot be created; false when a write fails.
  bool SavePicture(const std::filesystem::path& sFileName);
  void PaintPicture(HDC lHDC, std::int32_t lDestLeft = 0, std::int32_t lDestTop = 0, std::int32_t lDestWidth = -1,
                    std::int32_t lDestHeight = -1, std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0,
                    DWORD eRop = SRCCOPY);
  void AlphaPaintPicture(HDC lHDC, std::int32_t lDestLeft = 0, std::int32_t lDestTop = 0, std::int32_t lDestWidth = -1,
                         std::int32_t lDestHeight = -1, std::int32_t lSrcLeft = 0, std::int32_t lSrcTop = 0,
                         std::int32_t lSrcWidth = -1, std::int32_t lSrcHeight = -1, std::uint8_t lConstantAlpha = 255);

  HDC hdc() const { return dc_.get(); }
  HBITMAP hDib() const { return dib_.get(); }
  std::uint8_t* DIBSectionBitsPtr() const { return bits_; }
  // The pixel memory as a view; empty when there is no picture.
  PixelView Pixels() const;

  void RandomiseBits(bool bGray = false);
  void PreMultiplyAlpha();
  bool AreAllAlphaBytesZero() const;
  void ResetColourTransparent(OLE_COLOR oColor);
  void SetColourTransparent(OLE_COLOR oColor);
  void SetAlpha(std::uint8_t bAlphaSet);
  void SetBackgroundColor(OLE_COLOR oColor);
  void CopyTo(AlphaBitmap& cTo, std::int32_t lX = 0, std::int32_t lY = 0, std::int32_t lWidth = -1,
              std::int32_t lHeight = -1) const;
  // Frees the picture: its memory, device context and drawing handle.
  void Release();

  // A new picture lNewWidth wide with the aspect ratio kept; throws
  // ObjectError for a width below 1, an empty picture or a failed Create.
  std::unique_ptr<AlphaBitmap> AlphaResample(std::int32_t lNewWidth) const;

 private:
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info_.data()); }

  MemoryDC dc_;
  GdiBitmap dib_;
  std::optional<SelectGuard> selection_;  // the section in dc_, the previous bitmap back on release
  DrawDibContext drawDib_;
  std::uint8_t* bits_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  alignas(BITMAPINFO) std::array<std::uint8_t, kBitmapInfoSize> info_{};
};

}  // namespace quenby::imaging
