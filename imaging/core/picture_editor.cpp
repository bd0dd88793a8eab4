/*
 * Holds one picture and passes the edits on to the picture tools. Those that keep its size change
 * it in place; rotating and cropping build a new picture that goes through SetPicture, which also
 * drops the marked rectangle, since its coordinates belong to the old picture. Marking runs from
 * BeginSelection over DragSelection to EndSelection.
 */
#include "imaging/core/picture_editor.h"

#include <algorithm>

#include "imaging/core/bmp_writer.h"

namespace quenby::imaging {

void PictureEditor::SetPicture(AlphaPixels picture) {
  picture_ = std::move(picture);
  selecting_ = false;
  selection_.reset();
}

void PictureEditor::ClearPicture() { SetPicture({}); }

void PictureEditor::AdjustBrightness(int amount) { quenby::imaging::AdjustBrightness(picture_.View(), amount); }
void PictureEditor::AdjustContrast(int amount) { quenby::imaging::AdjustContrast(picture_.View(), amount); }
void PictureEditor::FlipHorizontal() { quenby::imaging::FlipHorizontal(picture_.View()); }
void PictureEditor::FlipVertical() { quenby::imaging::FlipVertical(picture_.View()); }
void PictureEditor::MakeButton3D(int edgeWidth, int depth) { quenby::imaging::MakeButton3D(picture_.View(), edgeWidth, depth); }
void PictureEditor::SharpenPicture() { quenby::imaging::SharpenPicture(picture_.View()); }
void PictureEditor::BlurPicture() { quenby::imaging::BlurPicture(picture_.View()); }
void PictureEditor::MakeBlackAndWhite() { quenby::imaging::MakeBlackAndWhite(picture_.View()); }

void PictureEditor::RotatePicture(int degrees) {
  // Without a picture even an unsupported angle is ignored; with one it throws before SetPicture,
  // so the picture stays as it was.
  if (!HasPicture()) return;
  // A marked rectangle would no longer cover what the user marked.
  SetPicture(quenby::imaging::RotatePicture(picture_.View(), degrees));
}

void PictureEditor::BeginSelection() {
  selecting_ = HasPicture();
  selection_.reset();
}

void PictureEditor::DragSelection(PicturePoint pressed, PicturePoint reached) {
  if (!selecting_) return;
  // Right and bottom are exclusive and may equal the picture's size: in a width of 100, a drag
  // from x 120 to 30 gives left 30, right 100 and width 70.
  const std::int32_t left = std::clamp(std::min(pressed.x, reached.x), 0, picture_.Width());
  const std::int32_t right = std::clamp(std::max(pressed.x, reached.x), 0, picture_.Width());
  const std::int32_t top = std::clamp(std::min(pressed.y, reached.y), 0, picture_.Height());
  const std::int32_t bottom = std::clamp(std::max(pressed.y, reached.y), 0, picture_.Height());
  // A drag without area, or wholly outside the picture, leaves nothing marked.
  if (right > left && bottom > top) {
    selection_ = PictureRect{left, top, right - left, bottom - top};
  } else {
    selection_.reset();
  }
}

void PictureEditor::EndSelection() { selecting_ = false; }

bool PictureEditor::CropToSelection() {
  if (!selection_) return false;
  SetPicture(CropPicture(picture_.View(), *selection_));
  return true;
}

std::vector<std::uint8_t> PictureEditor::SaveAsBmp() const {
  if (!HasPicture()) return {};
  return EncodeBmp(picture_.View(), BmpDepthFor(picture_.View()));
}

}  // namespace quenby::imaging
