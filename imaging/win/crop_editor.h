#pragma once
// The crop editor: shows the picture editor's picture and lets the user mark
// the rectangle to keep by dragging with the left mouse button. A new press
// starts a new rectangle; the editor keeps the last one for the crop. The
// keyboard marks one too: an arrow key puts a square in the middle when
// nothing is marked, the arrows move the rectangle and Shift with an arrow
// changes its size (Right and Down make it larger, Left and Up smaller), Ctrl
// making the steps ten times as long. Kept square, both sides change together.
//
//   CropEditor crop(editor);
//   crop.Create(window, TwipsRect(0, 0, 135, 135), kCropEditorId);
//   crop.Refresh();   // after the picture changed
#include <functional>

#include "imaging/core/picture_editor.h"
#include "platform/win/child_window.h"

namespace quenby::imaging {

class CropEditor : public ChildWindow {
 public:
  explicit CropEditor(PictureEditor& editor) : editor_(editor) {}
  // Shows the picture as it is now, with no rectangle on it.
  void Refresh();
  // Keeps the rectangle square (the marked one becomes so at once).
  void SetSquare(bool square);
  // After every change of the marked rectangle.
  std::function<void()> onSelectionChanged;

 protected:
  WindowClass Class() const override { return {L"Quenby.CropEditor", 0, false, IDC_CROSS}; }
  ChildStyle Style() const override { return {WS_CLIPSIBLINGS | WS_TABSTOP, WS_EX_CLIENTEDGE}; }
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnMouseDown(const MouseEvent& mouse) override;
  bool OnMouseMove(const MouseEvent& mouse) override;
  bool OnMouseUp(const MouseEvent& mouse) override;
  void OnCaptureLost() override { dragging_ = false; }
  void OnSize(UINT kind, int width, int height) override;
  bool OnKeyDown(UINT key) override;
  UINT DialogKeys() const override { return DLGC_WANTARROWS; }

 private:
  // Where the picture is drawn: at its own size in 96-DPI pixels, smaller
  // when the editor is too small for it, centred.
  struct Placement {
    int left = 0, top = 0;
    double scale = 1.0;  // client pixels per picture pixel
  };
  Placement Place() const;
  PicturePoint ToPicture(POINT client) const;
  RECT SelectionOnScreen() const;
  // The point reached by a drag from pressed_, moved so that the rectangle
  // between them is square and inside the picture.
  PicturePoint SquareReach(PicturePoint reached) const;
  void Drag(PicturePoint reached);
  void Changed();

  PictureEditor& editor_;
  PicturePoint pressed_{};
  bool dragging_ = false;
  bool square_ = false;
};

}  // namespace quenby::imaging
