#include "imaging/win/alpha_bitmap.h"

#include <chrono>
#include <cstring>
#include <random>

#include "imaging/core/alpha_pixels.h"
#include "imaging/core/alpha_resample.h"
#include "platform/core/error.h"
#include "platform/core/file_replace.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::imaging {
namespace {

constexpr std::int32_t kErrorFileCreate = 17;

// OLE colours may name system colours; the pixel rules need plain RGB. A
// colour that does not translate (such as -1, "none") matches nothing.
std::optional<RgbColour> TranslateColour(OLE_COLOR colour) {
  COLORREF rgb = 0;
  if (FAILED(OleTranslateColor(colour, nullptr, &rgb))) return std::nullopt;
  return static_cast<RgbColour>(rgb);
}

}  // namespace

// An open DrawDib handle is kept when asked for again. If DrawDibOpen fails the handle stays
// empty, and PaintPicture goes on using BitBlt.
void AlphaBitmap::UseDrawDib(bool bState) {
  if (!bState) {
    drawDib_.reset();
  } else if (!drawDib_) {
    drawDib_.reset(DrawDibOpen());
  }
}

// The section owns the memory behind bits_, and the caller owns the section. On failure bits_ is
// null although the size is already set, so the test for a picture is bits_ and not the width.
bool AlphaBitmap::CreateDIB(HDC lHDC, std::int32_t lWidth, std::int32_t lHeight, HBITMAP& hDib) {
  width_ = lWidth;
  height_ = lHeight;
  info_ = BitmapInfoBytes(lWidth, lHeight);
  void* bits = nullptr;
  hDib = CreateDIBSection(lHDC, Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
  bits_ = hDib ? static_cast<std::uint8_t*>(bits) : nullptr;
  return hDib != nullptr;
}

bool AlphaBitmap::Create(std::int32_t lWidth, std::int32_t lHeight) {
  const bool drawDib = UseDrawDib();
  Release();
  MemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc) return false;
  HBITMAP section = nullptr;
  if (!CreateDIB(dc.get(), lWidth, lHeight, section)) return false;
  dib_.reset(section);
  dc_ = std::move(dc);
  selection_.emplace(dc_.get(), dib_.get());
  UseDrawDib(drawDib);
  return true;
}

// A null handle, or one that is no bitmap, leaves the present picture alone. The source bitmap is
// only read and stays with its owner.
void AlphaBitmap::CreateFromHBitmap(HBITMAP hBmp) {
  BITMAP info{};
  if (!hBmp || !GetObjectW(hBmp, sizeof info, &info)) return;
  if (!Create(info.bmWidth, info.bmHeight)) return;
  WindowDC screen(GetDesktopWindow());
  if (!screen) return;
  MemoryDC source(CreateCompatibleDC(screen.get()));
  if (!source) return;
  const HGDIOBJ previous = SelectObject(source.get(), hBmp);
  if (previous) {
    LoadPictureBlt(source.get(), 0, 0, -1, -1, SRCCOPY);
    // Deselected again so that the owner can select or delete the bitmap afterwards.
    SelectObject(source.get(), previous);
  } else {
    // A bitmap can be selected into one device context only; one that its
    // owner keeps selected is read through GetDIBits instead.
    GetDIBits(screen.get(), hBmp, 0, static_cast<UINT>(Height()), bits_, const_cast<BITMAPINFO*>(Info()),
              DIB_RGB_COLORS);
  }
}

// Icons, metafiles and empty pictures are passed over and change nothing. The handle still belongs
// to the picture object.
void AlphaBitmap::CreateFromPicture(IPicture* picThis) {
  OLE_HANDLE handle = 0;
  SHORT type = PICTYPE_NONE;
  if (!picThis || FAILED(picThis->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picThis->get_Handle(&handle))) {
    return;
  }
  // OLE_HANDLE has 32 bits, so it is widened to pointer size before it becomes a handle.
  CreateFromHBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)));
}

// A negative width or height stands for that of this bitmap, not of the source. The copy lands at
// the top-left corner.
void AlphaBitmap::LoadPictureBlt(HDC lHDC, std::int32_t lSrcLeft, std::int32_t lSrcTop, std::int32_t lSrcWidth,
                                      std::int32_t lSrcHeight, DWORD eRop) {
  if (!dc_) return;
  const std::int32_t w = lSrcWidth < 0 ? Width() : lSrcWidth;
  const std::int32_t h = lSrcHeight < 0 ? Height() : lSrcHeight;
  BitBlt(dc_.get(), 0, 0, w, h, lHDC, lSrcLeft, lSrcTop, eRop);
  GdiFlush();  // GDI batches; the pixels are read directly right after
}

// Returns false without a picture or when a later step of the replacement fails; failing to create
// the file throws instead, with the system's message.
bool AlphaBitmap::SavePicture(const std::filesystem::path& sFileName) {
  if (!bits_) return false;  // nothing to save: no empty file is left behind
  const PixelView pixels = Pixels();
  const auto header = BitmapFileHeaderBytes(static_cast<std::uint32_t>(pixels.ImageSize()));
  // The section's rows already have the layout of a bitmap file, so the pixels follow the two
  // headers unconverted.
  std::vector<std::uint8_t> file(header.begin(), header.end());
  file.insert(file.end(), info_.begin(), info_.end());
  file.insert(file.end(), bits_, bits_ + pixels.ImageSize());
  // Replaced in one step: a failure half way leaves the old picture as it was.
  const FileReplaceResult result = ReplaceFileContent(sFileName, std::span<const std::uint8_t>(file));
  if (result.failedStep == FileReplaceStep::Create) {
    throw ObjectError(kErrorFileCreate, Narrow(SystemMessage(static_cast<DWORD>(result.error.value()))),
                      ErrorSource("cDIBSection"));
  }
  return result.Ok();
}

// Source and destination share one size, so nothing is scaled. DrawDibDraw takes no raster
// operation; eRop counts only on the BitBlt path.
void AlphaBitmap::PaintPicture(HDC lHDC, std::int32_t lDestLeft, std::int32_t lDestTop, std::int32_t lDestWidth,
                                    std::int32_t lDestHeight, std::int32_t lSrcLeft, std::int32_t lSrcTop, DWORD eRop) {
  if (!dc_) return;
  const std::int32_t w = lDestWidth < 0 ? Width() : lDestWidth;
  const std::int32_t h = lDestHeight < 0 ? Height() : lDestHeight;
  if (drawDib_) {
    DrawDibDraw(drawDib_.get(), lHDC, lDestLeft, lDestTop, w, h, const_cast<BITMAPINFOHEADER*>(&Info()->bmiHeader),
                bits_, lSrcLeft, lSrcTop, w, h, 0);
  } else {
    BitBlt(lHDC, lDestLeft, lDestTop, w, h, dc_.get(), lSrcLeft, lSrcTop, eRop);
  }
}

// AC_SRC_ALPHA expects colours already multiplied by their alpha, which is what PreMultiplyAlpha
// is for. An omitted source size follows the destination, not the bitmap: drawing 50 wide reads 50
// pixels, unscaled. A constant alpha of 255 leaves the pixels' own alpha as it is.
void AlphaBitmap::AlphaPaintPicture(HDC lHDC, std::int32_t lDestLeft, std::int32_t lDestTop,
                                         std::int32_t lDestWidth, std::int32_t lDestHeight, std::int32_t lSrcLeft,
                                         std::int32_t lSrcTop, std::int32_t lSrcWidth, std::int32_t lSrcHeight,
                                         std::uint8_t lConstantAlpha) {
  if (!dc_) return;
  const std::int32_t w = lDestWidth < 0 ? Width() : lDestWidth;
  const std::int32_t h = lDestHeight < 0 ? Height() : lDestHeight;
  const std::int32_t sourceWidth = lSrcWidth < 0 ? w : lSrcWidth;
  const std::int32_t sourceHeight = lSrcHeight < 0 ? h : lSrcHeight;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, lConstantAlpha, AC_SRC_ALPHA};
  AlphaBlend(lHDC, lDestLeft, lDestTop, w, h, dc_.get(), lSrcLeft, lSrcTop, sourceWidth, sourceHeight, blend);
}

// The view owns nothing and ends with the next Create or ClearUp. It is writable even though the
// method is const.
PixelView AlphaBitmap::Pixels() const {
  if (!bits_) return {};
  return {bits_, width_, height_};
}

void AlphaBitmap::RandomiseBits(bool bGray) {
  std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  // The qualified name is needed here and below: inside the class, the member of the same name
  // hides the free function.
  quenby::imaging::RandomiseBits(Pixels(), bGray, generator);
}

void AlphaBitmap::PreMultiplyAlpha() { quenby::imaging::PreMultiplyAlpha(Pixels()); }

bool AlphaBitmap::AreAllAlphaBytesZero() const { return quenby::imaging::AreAllAlphaBytesZero(Pixels()); }

void AlphaBitmap::ResetColourTransparent(OLE_COLOR oColor) {
  if (const auto rgb = TranslateColour(oColor)) quenby::imaging::ResetColourTransparent(Pixels(), *rgb);
}

void AlphaBitmap::SetColourTransparent(OLE_COLOR oColor) {
  if (const auto rgb = TranslateColour(oColor)) quenby::imaging::SetColourTransparent(Pixels(), *rgb);
}

void AlphaBitmap::SetAlpha(std::uint8_t bAlphaSet) { quenby::imaging::SetAlpha(Pixels(), bAlphaSet); }

void AlphaBitmap::SetBackgroundColor(OLE_COLOR oColor) {
  const auto rgb = TranslateColour(oColor);
  if (!dc_ || !rgb) return;
  GdiBrush brush(CreateSolidBrush(*rgb));
  if (!brush) return;
  // The right and bottom edges of a RECT are not filled, so the full width and height cover the
  // bitmap exactly.
  const RECT all{0, 0, Width(), Height()};
  FillRect(dc_.get(), &all, brush.get());
  GdiFlush();  // the pixels are read directly right after
}

void AlphaBitmap::CopyTo(AlphaBitmap& cTo, std::int32_t lX, std::int32_t lY, std::int32_t lWidth,
                              std::int32_t lHeight) const {
  // Earlier drawing on either bitmap may still be waiting in this thread's batch.
  GdiFlush();
  quenby::imaging::CopyTo(Pixels(), cTo.Pixels(), lX, lY, lWidth, lHeight);
}

void AlphaBitmap::Release() {
  selection_.reset();
  dib_.reset();
  dc_.reset();
  bits_ = nullptr;
  drawDib_.reset();
}

std::unique_ptr<AlphaBitmap> AlphaBitmap::AlphaResample(std::int32_t lNewWidth) const {
  GdiFlush();
  // Without pixels the width is passed as 0, because width_ may still hold the size of a bitmap
  // that is gone.
  const ResampleSize size = ResampledSize(bits_ ? Width() : 0, Height(), lNewWidth);
  auto target = std::make_unique<AlphaBitmap>();
  if (!target->Create(size.width, size.height)) {
    throw ObjectError(7, "Out of memory", ErrorSource("cDIBSection"));
  }
  // Writes straight into the new bitmap's section; this one is unchanged, and the caller owns the
  // result.
  ResampleInto(Pixels(), target->Pixels());
  return target;
}

}  // namespace quenby::imaging
