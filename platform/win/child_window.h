#pragma once
// Our own controls (an image grid, a colour swatch, a preview surface) and
// pages: windows inside a parent window, at a 96-DPI rectangle, scaled and
// re-laid with the parent at any DPI.
//
//   class Swatch : public ChildWindow {
//    public:
//     std::function<void()> onClick;   // events are plain callable members
//    protected:
//     WindowClass Class() const override { return {L"Quenby.Swatch", 0, false}; }
//     void OnPaint(HDC dc, const RECT&) override { ... }
//   };
//   swatch.Create(wizard, {10, 10, 40, 20}, kSwatchId);
#include "platform/win/window.h"

namespace quenby {

struct ChildStyle {
  DWORD style = 0;  // added to WS_CHILD | WS_VISIBLE
  DWORD exStyle = 0;
  BodyMouse body = BodyMouse::Client;
};

class ChildWindow : public Window {
 public:
  ~ChildWindow() override;
  // False when the parent is not loaded or the system refused.
  bool Create(Window& parent, const Rect96& rect, int id);
  int Id() const;
  Window* Parent() const { return parent_; }

 protected:
  virtual ChildStyle Style() const { return {}; }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LeaveParent();
  Window* parent_ = nullptr;
};

// A page container (wizard pages, the areas of a window): the notifications
// of its controls go on to the window that holds the panel, so that the
// window handles its pages' buttons as if they were its own. Controls whose
// owner is attached still get theirs first, and controls given colours on the
// panel itself are answered by the panel.
class Panel : public ChildWindow {
 protected:
  WindowClass Class() const override { return {L"Quenby.Panel"}; }
  ChildStyle Style() const override { return {WS_CLIPCHILDREN, WS_EX_CONTROLPARENT}; }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace quenby
