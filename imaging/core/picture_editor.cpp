#include "imaging/core/picture_editor.h"

#include <algorithm>

#include "imaging/core/bmp_writer.h"

namespace quenby::imaging {

void PictureEditor::SetPicture(AlphaPixels picture) {
  picture_ = std::move(picture);
  unadjusted_ = {};
  brightness_ = contrast_ = 0;
  selecting_ = false;
  selection_.reset();
}

void PictureEditor::ClearPicture() { SetPicture({}); }

void PictureEditor::ApplyLevels() {
  if (brightness_ == 0 && contrast_ == 0) {
    if (unadjusted_.Width() > 0) picture_ = std::move(unadjusted_);
    unadjusted_ = {};
    return;
  }
  if (unadjusted_.Width() == 0) unadjusted_ = picture_;
  picture_ = unadjusted_;
  quenby::imaging::AdjustBrightness(picture_.View(), brightness_);
  quenby::imaging::AdjustContrast(picture_.View(), contrast_);
}

template <typename Tool>
void PictureEditor::EditUnadjusted(Tool tool) {
  if (!HasPicture()) return;
  tool(Unadjusted());
  if (unadjusted_.Width() > 0) ApplyLevels();
}

void PictureEditor::AdjustBrightness(int level) {
  if (!HasPicture()) return;
  brightness_ = std::clamp(level, -kAdjustmentRange, kAdjustmentRange);
  ApplyLevels();
}

void PictureEditor::AdjustContrast(int level) {
  if (!HasPicture()) return;
  contrast_ = std::clamp(level, -kAdjustmentRange, kAdjustmentRange);
  ApplyLevels();
}

void PictureEditor::FlipHorizontal() {
  EditUnadjusted([](AlphaPixels& p) { quenby::imaging::FlipHorizontal(p.View()); });
}
void PictureEditor::FlipVertical() {
  EditUnadjusted([](AlphaPixels& p) { quenby::imaging::FlipVertical(p.View()); });
}
void PictureEditor::MakeButton3D(int edgeWidth, int depth) {
  EditUnadjusted([&](AlphaPixels& p) { quenby::imaging::MakeButton3D(p.View(), edgeWidth, depth); });
}
void PictureEditor::SharpenPicture() {
  EditUnadjusted([](AlphaPixels& p) { quenby::imaging::SharpenPicture(p.View()); });
}
void PictureEditor::BlurPicture() {
  EditUnadjusted([](AlphaPixels& p) { quenby::imaging::BlurPicture(p.View()); });
}
void PictureEditor::MakeBlackAndWhite() {
  EditUnadjusted([](AlphaPixels& p) { quenby::imaging::MakeBlackAndWhite(p.View()); });
}

void PictureEditor::RotatePicture(int degrees) {
  // A marked rectangle would no longer cover what the user marked.
  selecting_ = false;
  selection_.reset();
  EditUnadjusted([degrees](AlphaPixels& p) { p = quenby::imaging::RotatePicture(p.View(), degrees); });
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
  if (!selection_ || !HasPicture()) return false;
  const PictureRect rect = *selection_;
  selecting_ = false;
  selection_.reset();
  EditUnadjusted([rect](AlphaPixels& p) { p = CropPicture(p.View(), rect); });
  return true;
}

void PictureEditor::MarkSelection(PictureRect rect) {
  if (!HasPicture()) return;
  selecting_ = false;
  const std::int32_t left = std::clamp(rect.left, 0, picture_.Width());
  const std::int32_t top = std::clamp(rect.top, 0, picture_.Height());
  const std::int32_t right = std::clamp(rect.left + rect.width, 0, picture_.Width());
  const std::int32_t bottom = std::clamp(rect.top + rect.height, 0, picture_.Height());
  if (right > left && bottom > top) {
    selection_ = PictureRect{left, top, right - left, bottom - top};
  } else {
    selection_.reset();
  }
}

std::vector<std::uint8_t> PictureEditor::SaveAsBmp() const {
  if (!HasPicture()) return {};
  return EncodeBmp(picture_.View(), BmpDepthFor(picture_.View()));
}

}  // namespace quenby::imaging
