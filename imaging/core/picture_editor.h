#pragma once
// The picture editor the icon creator works with: one picture in memory, the
// tools applied to it, and the rectangle the user marks in the crop editor.
// Every request on an editor without a picture does nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/core/picture_tools.h"

namespace quenby::imaging {

struct PicturePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class PictureEditor {
 public:
  void SetPicture(AlphaPixels picture);
  void ClearPicture();
  bool HasPicture() const { return picture_.Width() > 0; }
  const AlphaPixels& Picture() const { return picture_; }
  std::int32_t PictureWidth() const { return picture_.Width(); }
  std::int32_t PictureHeight() const { return picture_.Height(); }

  // The brightness and contrast levels (-100..100, 0 for none). Each is laid
  // anew on the picture as it was before any level, never on the last
  // result: +5 and then 0 gives back the very pixels there were. The other
  // tools work on that picture, and the levels are laid on it again; a new
  // picture starts at 0 and 0.
  void AdjustBrightness(int level);
  void AdjustContrast(int level);
  int Brightness() const { return brightness_; }
  int Contrast() const { return contrast_; }
  void RotatePicture(int degrees);
  void FlipHorizontal();
  void FlipVertical();
  void MakeButton3D(int edgeWidth, int depth);
  void SharpenPicture();
  void BlurPicture();
  void MakeBlackAndWhite();

  // Marking: Begin forgets the old rectangle; each drag gives the rectangle
  // between the point pressed and the point reached (either may be outside
  // the picture; the rectangle is clipped to it); End stops marking and keeps
  // the rectangle for the crop.
  void BeginSelection();
  void DragSelection(PicturePoint pressed, PicturePoint reached);
  void EndSelection();
  bool SelectionActive() const { return selecting_; }
  std::optional<PictureRect> Selection() const { return selection_; }
  // Cuts the picture to the marked rectangle; false (and nothing changes)
  // when nothing is marked.
  bool CropToSelection();
  // Marks a rectangle without the mouse (clipped to the picture; nothing
  // when it lies outside).
  void MarkSelection(PictureRect rect);

  // A Windows bitmap of the picture: 32 bits when some pixel is not opaque,
  // otherwise 24. Empty without a picture.
  std::vector<std::uint8_t> SaveAsBmp() const;

 private:
  // The picture before the levels: picture_ itself while both are 0.
  AlphaPixels& Unadjusted() { return unadjusted_.Width() > 0 ? unadjusted_ : picture_; }
  void ApplyLevels();
  template <typename Tool>
  void EditUnadjusted(Tool tool);

  AlphaPixels picture_;
  AlphaPixels unadjusted_;  // empty while both levels are 0
  int brightness_ = 0;
  int contrast_ = 0;
  bool selecting_ = false;
  std::optional<PictureRect> selection_;
};

}  // namespace quenby::imaging
