#pragma once
// The ring that marks the tool under the mouse: a frame-shaped window above
// the tool pictures that lets the mouse through to them.
#include "platform/win/child_window.h"

namespace quenby::creator {

class HighlightFrame : public ChildWindow {
 protected:
  WindowClass Class() const override { return {L"Quenby.HighlightFrame", 0, false}; }
  ChildStyle Style() const override { return {WS_CLIPSIBLINGS, 0, BodyMouse::PassesThrough}; }
  void OnPaint(HDC dc, const RECT& dirty) override;
  void OnSize(UINT kind, int width, int height) override;

 private:
  void ShapeAsRing();
};

}  // namespace quenby::creator
