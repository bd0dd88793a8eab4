#pragma once
// The icon creator's pipeline as its window drives it: the working files, the
// source bitmap with its transparency colour, the preview and the icon file.
#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

#include "creator/core/icon_pipeline.h"
#include "imaging/win/alpha_bitmap.h"

namespace quenby::creator {

inline constexpr OLE_COLOR kNoColour = static_cast<OLE_COLOR>(-1);

// The working files live in the program folder, or in the user's local
// application-data folder when the program folder cannot be written (a
// protected install folder on current Windows).
std::filesystem::path WorkingFolder();
std::filesystem::path SamplePicturePath();   // shipped beside the program
std::filesystem::path WorkingPicturePath();  // written by the picture editor after every change
std::filesystem::path RestoreCopyPath();     // read back by Restore

class IconCreatorPipeline {
 public:
  // previewBox is the preview box; without one no preview is drawn.
  explicit IconCreatorPipeline(HWND previewBox = nullptr);

  // Reloads the working picture and rebuilds the source bitmap, the
  // transparency colour (that of the top-left pixel, or none for a picture
  // with its own alpha) and the preview.
  void ReloadWorkingPicture();
  void MakeSourceBitmap();
  void SetTransparentColour(OLE_COLOR colour);
  // Renders the preview at the box's size and asks the box to repaint.
  void DrawPreview();
  // For the preview box's WM_PAINT.
  void PaintPreview(HDC dc) const;

  // The colour shown in the transparent-colour swatch, kNoColour without a picture.
  OLE_COLOR SwatchColour() const { return swatch_; }
  OLE_COLOR TransparencyColour() const { return transparency_; }
  const imaging::AlphaBitmap& SourceBitmap() const { return *source_; }
  const imaging::AlphaBitmap& Preview() const { return preview_; }

  WriteIconResult WriteIconFile(const std::filesystem::path& outputFileName, const IconSizeChoice& choice) const;

 private:
  HWND previewBox_;
  GdiBitmap workingPicture_;
  std::unique_ptr<imaging::AlphaBitmap> source_;
  OLE_COLOR transparency_ = kNoColour;
  OLE_COLOR swatch_ = kNoColour;
  bool ownAlpha_ = false;  // the working picture has alpha of its own
  imaging::AlphaBitmap preview_;
};

}  // namespace quenby::creator
