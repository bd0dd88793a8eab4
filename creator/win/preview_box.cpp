#include "creator/win/preview_box.h"

#include "platform/win/high_contrast.h"

namespace quenby::creator {

void PreviewBox::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  GdiBrush background(CreateSolidBrush(ThemeColour(RGB(240, 240, 240), COLOR_BTNFACE)));
  FillRect(dc, &client, background.get());
  if (onPaint) onPaint(dc);
}

bool PreviewBox::OnDoubleClick(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left || !onDoubleClick) return false;
  onDoubleClick();
  return true;
}

}  // namespace quenby::creator
