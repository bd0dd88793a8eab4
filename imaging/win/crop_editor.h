#pragma once
// The crop editor: shows the picture editor's picture and lets the user mark
// the rectangle to keep by dragging with the left mouse button. A new press
// starts a new rectangle; the editor keeps the last one for the crop.
//
//   CropEditor crop(editor);
//   crop.Create(window, TwipsRect(0, 0, 135, 135), kCropEditorId);
//   crop.Refresh();   // after the picture changed
#include "imaging/core/picture_editor.h"
#include "platform/win/child_window.h"

namespace quenby::imaging {

class CropEditor : public ChildWindow {
 public:
  explicit CropEditor(PictureEditor& editor) : editor_(editor) {}
  // Shows the picture as it is now, with no rectangle on it.
  void Refresh();

 protected:
  WindowClass Class() const override { return {L"Quenby.CropEditor", 0, false, IDC_CROSS}; }
  ChildStyle Style() const override { return {WS_CLIPSIBLINGS | WS_TABSTOP, WS_EX_CLIENTEDGE}; }
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnMouseDown(const MouseEvent& mouse) override;
  bool OnMouseMove(const MouseEvent& mouse) override;
  bool OnMouseUp(const MouseEvent& mouse) override;
  void OnCaptureLost() override { dragging_ = false; }
  void OnSize(UINT kind, int width, int height) override;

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

  PictureEditor& editor_;
  PicturePoint pressed_{};
  bool dragging_ = false;
};

}  // namespace quenby::imaging
