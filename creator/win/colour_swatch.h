#pragma once
// The transparency colour's swatch: a framed area painted in one colour, or
// in the window's colour when there is none.
#include "platform/win/child_window.h"

namespace quenby::creator {

class ColourSwatch : public ChildWindow {
 public:
  void SetColour(COLORREF colour);  // CLR_INVALID: no colour
  COLORREF Colour() const { return colour_; }

 protected:
  WindowClass Class() const override { return {L"Quenby.ColourSwatch", 0, false}; }
  ChildStyle Style() const override { return {0, WS_EX_CLIENTEDGE}; }
  void OnPaint(HDC dc, const RECT& dirty) override;

 private:
  COLORREF colour_ = CLR_INVALID;
};

}  // namespace quenby::creator
