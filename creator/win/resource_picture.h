#pragma once
// A picture from the program's resources, stretched smoothly to the control's
// size (the pictures are drawn at twice their 96-DPI size): the banner of the
// icon creator and its tool pictures, which report clicks and hovering.
#include <functional>

#include "platform/win/child_window.h"

namespace quenby::creator {

class ResourcePicture : public ChildWindow {
 public:
  explicit ResourcePicture(int bitmapId) : bitmapId_(bitmapId) {}
  std::function<void()> onClick;
  std::function<void()> onHover;

 protected:
  WindowClass Class() const override { return {L"Quenby.ResourcePicture", 0, false}; }
  ChildStyle Style() const override { return {WS_CLIPSIBLINGS}; }
  void OnCreate() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnMouseMove(const MouseEvent& mouse) override;
  bool OnMouseDown(const MouseEvent& mouse) override;
  bool OnMouseUp(const MouseEvent& mouse) override;
  void OnCaptureLost() override { pressed_ = false; }

 private:
  int bitmapId_;
  GdiBitmap picture_;
  bool pressed_ = false;
};

}  // namespace quenby::creator
