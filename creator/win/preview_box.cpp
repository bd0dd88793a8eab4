/*
 * Fills the box with light grey, then lets the owner's callback draw on top; left double-clicks go
 * to a second callback, and either may be unset.
 */
#include "creator/win/preview_box.h"

namespace quenby::creator {

void PreviewBox::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  GdiBrush lightGrey(CreateSolidBrush(RGB(240, 240, 240)));
  FillRect(dc, &client, lightGrey.get());
  if (onPaint) onPaint(dc);
}

bool PreviewBox::OnDoubleClick(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left || !onDoubleClick) return false;
  onDoubleClick();
  return true;
}

}  // namespace quenby::creator
