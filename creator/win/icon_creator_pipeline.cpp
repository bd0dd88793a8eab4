#include "creator/win/icon_creator_pipeline.h"

#include <shlobj.h>

#include <system_error>

#include "imaging/core/alpha_pixels.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"

namespace quenby::creator {
namespace {

bool CanWriteIn(const std::filesystem::path& folder) {
  // Asking for the folder's rights is not enough (virtualisation, shares):
  // try to create a file that goes away again when closed.
  KernelHandle probe(CreateFileW((folder / L"~quenby-write-check.tmp").c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return static_cast<bool>(probe);
}

std::filesystem::path LocalAppDataFolder() {
  PWSTR path = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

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

std::filesystem::path WorkingFolder() {
  const std::filesystem::path program = ProgramFolder();
  if (CanWriteIn(program)) return program;
  const std::filesystem::path appData = LocalAppDataFolder();
  if (appData.empty()) return program;
  std::filesystem::path folder = appData / L"Tessera";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return error ? program : folder;
}

std::filesystem::path SamplePicturePath() { return ProgramFolder() / L"iconcreate.bmp"; }
std::filesystem::path WorkingPicturePath() { return WorkingFolder() / L"temp.bmp"; }
std::filesystem::path RestoreCopyPath() { return WorkingFolder() / L"temp2.bmp"; }

IconCreatorPipeline::IconCreatorPipeline(HWND previewBox)
    : previewBox_(previewBox), source_(std::make_unique<imaging::AlphaBitmap>()) {}

void IconCreatorPipeline::ReloadWorkingPicture() {
  // Each step runs whatever the previous one gave: without a working picture
  // the source bitmap is empty and the preview shows only its background.
  workingPicture_.reset();
  transparency_ = kNoColour;
  workingPicture_.reset(static_cast<HBITMAP>(
      LoadImageW(nullptr, WorkingPicturePath().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
  MakeSourceBitmap();
  swatch_ = kNoColour;
  // A picture with its own alpha needs no colour made transparent unless the user picks one.
  if (const std::uint8_t* bits = source_->DIBSectionBitsPtr(); bits && !ownAlpha_) {
    const std::uint8_t* topLeft = bits + static_cast<std::size_t>(source_->Height() - 1) * source_->BytesPerScanLine();
    swatch_ = RGB(topLeft[2], topLeft[1], topLeft[0]);
  }
  SetTransparentColour(swatch_);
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
  source_->SetColourTransparent(colour);
  transparency_ = colour;
  DrawPreview();
}

void IconCreatorPipeline::DrawPreview() {
  if (!previewBox_) return;
  RECT inner{};
  GetClientRect(previewBox_, &inner);
  if (inner.right <= 0 || inner.bottom <= 0 || !preview_.Create(inner.right, inner.bottom)) return;
  PaintCheckerboard(preview_.Pixels());
  if (source_->DIBSectionBitsPtr()) {
    source_->AlphaPaintPicture(preview_.hdc(), 0, 0, inner.right, inner.bottom, 0, 0, source_->Width(),
                               source_->Height(), 255);
    GdiFlush();
  }
  InvalidateRect(previewBox_, nullptr, FALSE);
}

void IconCreatorPipeline::PaintPreview(HDC dc) const {
  if (!preview_.hdc()) return;
  BitBlt(dc, 0, 0, preview_.Width(), preview_.Height(), preview_.hdc(), 0, 0, SRCCOPY);
}

WriteIconResult IconCreatorPipeline::WriteIconFile(const std::filesystem::path& outputFileName,
                                                   const IconSizeChoice& choice) const {
  GdiFlush();
  return creator::WriteIconFile(source_->Pixels(), choice, outputFileName);
}

}  // namespace quenby::creator
