#pragma once
// A picture from the program's resources, stretched smoothly to the control's
// size (the pictures are drawn at twice their 96-DPI size): the banner of the
// icon creator and its tool pictures, which report clicks and hovering. A
// picture given a caption acts as a button to the keyboard too: a tab stop,
// pressed by Space, Enter or its access key, with a focus mark; screen
// readers see it as a push button called `name`.
#include <functional>
#include <string>

#include "platform/win/accessible.h"
#include "platform/win/child_window.h"

namespace quenby::creator {

class ResourcePicture : public ChildWindow, private AccessibleModel {
 public:
  explicit ResourcePicture(int bitmapId, std::wstring caption = {}, std::wstring name = {})
      : bitmapId_(bitmapId), caption_(std::move(caption)), name_(std::move(name)) {}
  std::function<void()> onClick;
  std::function<void()> onHover;
  std::function<void()> onFocus;

 protected:
  WindowClass Class() const override { return {L"Quenby.ResourcePicture", 0, false}; }
  ChildStyle Style() const override { return {WS_CLIPSIBLINGS | (IsButton() ? WS_TABSTOP : 0u)}; }
  void OnCreate() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnMouseMove(const MouseEvent& mouse) override;
  bool OnMouseDown(const MouseEvent& mouse) override;
  bool OnMouseUp(const MouseEvent& mouse) override;
  void OnCaptureLost() override { pressed_ = false; }
  bool OnKeyDown(UINT key) override;
  UINT DialogKeys() const override { return IsButton() ? DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON : 0; }
  void OnFocusChanged(bool gained) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool IsButton() const { return !caption_.empty(); }
  void Press();
  AccessibleItem Item(int item) const override;
  bool DoDefaultAction(int item) override;

  int bitmapId_;
  std::wstring caption_;
  std::wstring name_;
  AccessibleSurface accessible_{*this};
  GdiBitmap picture_;
  bool pressed_ = false;
};

}  // namespace quenby::creator
