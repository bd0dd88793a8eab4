#pragma once
// The icon creator's pipeline as its window drives it: the working files, the
// source bitmap with its transparency colour, the preview and the icon file.
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "creator/core/icon_pipeline.h"
#include "creator/win/working_files.h"
#include "imaging/win/alpha_bitmap.h"

namespace quenby::creator {

inline constexpr OLE_COLOR kNoColour = static_cast<OLE_COLOR>(-1);

std::filesystem::path SamplePicturePath();  // shipped beside the program

// The system's reason why a file there cannot be written or replaced, or an
// empty text when nothing stands in the way.
std::wstring WriteRefusal(const std::filesystem::path& file);
// An existing file marked read-only, which the icon creator does not replace.
bool IsReadOnlyFile(const std::filesystem::path& file);

class IconCreatorPipeline {
 public:
  // previewBox is the preview box; without one no preview is drawn.
  explicit IconCreatorPipeline(HWND previewBox = nullptr);

  // Written by the picture editor after every change; read back by Restore.
  std::filesystem::path WorkingPicturePath() const { return files_.Picture(); }
  std::filesystem::path RestoreCopyPath() const { return files_.RestoreCopy(); }
  const std::filesystem::path& WorkingFolder() const { return files_.Folder(); }

  // Reloads the working picture and rebuilds the source bitmap, the
  // transparency colour and the preview. The colour of the top-left pixel is
  // made transparent when keyTopLeft says so; without a word, when the picture
  // has no alpha of its own and that colour runs all round its border.
  void ReloadWorkingPicture(std::optional<bool> keyTopLeft = std::nullopt);
  void MakeSourceBitmap();
  void SetTransparentColour(OLE_COLOR colour);
  // Renders the preview at the box's size, as the icon will hold the picture
  // (proportions kept, centred on whole pixels), and asks the box to repaint.
  void DrawPreview();
  // For the preview box's WM_PAINT.
  void PaintPreview(HDC dc) const;

  // The colour shown in the transparent-colour swatch: the top-left pixel's
  // (or the one the user picked), kNoColour without a picture.
  OLE_COLOR SwatchColour() const { return swatch_; }
  // The colour made transparent, kNoColour when none is.
  OLE_COLOR TransparencyColour() const { return transparency_; }
  const imaging::AlphaBitmap& SourceBitmap() const { return *source_; }
  const imaging::AlphaBitmap& Preview() const { return preview_; }

  // A failed write says the system's reason.
  WriteIconResult WriteIconFile(const std::filesystem::path& outputFileName, const IconSizeChoice& choice,
                                ExistingIcon existing = ExistingIcon::AddTo) const;

 private:
  WorkingFiles files_;
  HWND previewBox_;
  GdiBitmap workingPicture_;
  std::unique_ptr<imaging::AlphaBitmap> source_;
  OLE_COLOR transparency_ = kNoColour;
  OLE_COLOR swatch_ = kNoColour;
  bool ownAlpha_ = false;  // the working picture has alpha of its own
  imaging::AlphaBitmap preview_;
};

}  // namespace quenby::creator
