#pragma once
// A status line whose text has a white copy one pixel lower, as a shadow:
// the path and count lines of the icon library. The text is the window text.
#include "platform/win/child_window.h"

namespace quenby {

class ShadowLabel : public ChildWindow {
 public:
  void SetText(const std::wstring& text);
  std::wstring Text() const;

 protected:
  WindowClass Class() const override { return {L"Quenby.ShadowLabel", 0, false}; }
  void OnPaint(HDC dc, const RECT& dirty) override;
  // Raw: a text set from outside (WM_SETTEXT) repaints the label too.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace quenby
