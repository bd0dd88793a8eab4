#include "creator/win/icon_creator_pipeline.h"

#include <exception>

#include "imaging/core/alpha_pixels.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::creator {
namespace {

// A light checkerboard under the preview, so that transparent parts show as such.
void PaintCheckerboard(const imaging::PixelView& pixels) {
  constexpr int kSquare = 8;
  for (std::int32_t r = 0; r < pixels.height; ++r) {
    for (std::int32_t x = 0; x < pixels.width; ++x) {
      const std::uint8_t grey = ((x / kSquare + r / kSquare) % 2) ? 0xCC : 0xFF;
      std::uint8_t* p = pixels.Pixel(x, r);
      p[0] = p[1] = p[2] = grey;
      p[3] = 255;
    }
  }
}

}  // namespace

std::filesystem::path SamplePicturePath() { return ProgramFolder() / L"iconcreate.bmp"; }

std::wstring WriteRefusal(const std::filesystem::path& file) {
  // The icon library says only which step of its write failed: each step is
  // tried again on its own, changing nothing, for the system's word on it.
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    // What Windows answers for a read-only file; Wine, run by root, would let it be opened.
    if (attributes & FILE_ATTRIBUTE_READONLY) return SystemErrorText(ERROR_ACCESS_DENIED);
    KernelHandle existing(CreateFileW(file.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!existing) return SystemErrorText(GetLastError());
  }
  std::filesystem::path probe = file;
  probe += L".~quenby-write-check";
  KernelHandle fresh(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!fresh) return SystemErrorText(GetLastError());
  return {};
}

bool IsReadOnlyFile(const std::filesystem::path& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

IconCreatorPipeline::IconCreatorPipeline(HWND previewBox)
    : previewBox_(previewBox), source_(std::make_unique<imaging::AlphaBitmap>()) {}

void IconCreatorPipeline::ReloadWorkingPicture(std::optional<bool> keyTopLeft) {
  // Each step runs whatever the previous one gave: without a working picture
  // the source bitmap is empty and the preview shows only its background.
  workingPicture_.reset();
  transparency_ = kNoColour;
  workingPicture_.reset(static_cast<HBITMAP>(
      LoadImageW(nullptr, files_.Picture().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  MakeSourceBitmap();
  swatch_ = kNoColour;
  bool key = false;
  if (const std::uint8_t* bits = source_->DIBSectionBitsPtr()) {
    const std::uint8_t* topLeft = bits + static_cast<std::size_t>(source_->Height() - 1) * source_->BytesPerScanLine();
    swatch_ = RGB(topLeft[2], topLeft[1], topLeft[0]);
    key = keyTopLeft.value_or(!ownAlpha_ && BorderIsOneColour(source_->Pixels()));
  }
  SetTransparentColour(key ? swatch_ : kNoColour);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void IconCreatorPipeline::MakeSourceBitmap() {
  source_ = std::make_unique<imaging::AlphaBitmap>();
  ownAlpha_ = false;
  if (!workingPicture_) return;
  source_->CreateFromHBitmap(workingPicture_.get());
  // A 32-bit working bitmap carries the picture's own alpha; a 24-bit one gives alpha bytes of 0.
  ownAlpha_ = source_->DIBSectionBitsPtr() && !imaging::AreAllAlphaBytesZero(source_->Pixels());
  if (!ownAlpha_) source_->SetAlpha(255);
}

void IconCreatorPipeline::SetTransparentColour(OLE_COLOR colour) {
  if (colour != kNoColour) swatch_ = colour;
  source_->SetColourTransparent(colour);
  transparency_ = colour;
  DrawPreview();
}

void IconCreatorPipeline::DrawPreview() {
  if (!previewBox_) return;
  RECT inner{};
  GetClientRect(previewBox_, &inner);
  if (inner.right <= 0 || inner.bottom <= 0 || !preview_.Create(inner.right, inner.bottom)) return;
  const imaging::PixelView canvas = preview_.Pixels();
  PaintCheckerboard(canvas);
  if (!source_->DIBSectionBitsPtr()) {
    InvalidateRect(previewBox_, nullptr, FALSE);
    return;
  }
  GdiFlush();
  // The picture made as the icon makes it, at the box's size: what the user
  // sees here is what the icon holds.
  imaging::AlphaPixels image;
  try {
    image = MakeIconImage(source_->Pixels(), inner.right, inner.bottom);
  } catch (const std::exception&) {
    // A picture that cannot be scaled leaves the background alone.
  }
  if (image.Width() == canvas.width && image.Height() == canvas.height) {
    for (std::int32_t r = 0; r < canvas.height; ++r) {
      for (std::int32_t x = 0; x < canvas.width; ++x) {
        const std::uint8_t* from = image.View().Pixel(x, r);
        std::uint8_t* to = canvas.Pixel(x, r);
        const int alpha = from[3];
        for (int c = 0; c < 3; ++c)
          to[c] = static_cast<std::uint8_t>((from[c] * alpha + to[c] * (255 - alpha) + 127) / 255);
      }
    }
  }
  InvalidateRect(previewBox_, nullptr, FALSE);
}

void IconCreatorPipeline::PaintPreview(HDC dc) const {
  if (!preview_.hdc()) return;
  BitBlt(dc, 0, 0, preview_.Width(), preview_.Height(), preview_.hdc(), 0, 0, SRCCOPY);
}

WriteIconResult IconCreatorPipeline::WriteIconFile(const std::filesystem::path& outputFileName,
                                                   const IconSizeChoice& choice, ExistingIcon existing) const {
  GdiFlush();
  return creator::WriteIconFile(source_->Pixels(), choice, outputFileName, existing,
                                [&outputFileName] { return Narrow(WriteRefusal(outputFileName)); });
}

}  // namespace quenby::creator
