#include "creator/win/preview_box.h"

namespace quenby::creator {

void PreviewBox::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  GdiBrush lightGrey(CreateSolidBrush(RGB(240, 240, 240)));
  FillRect(dc, &client, lightGrey.get());
  if (onPaint) onPaint(dc);
}

LRESULT PreviewBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDBLCLK && onDoubleClick) {
    onDoubleClick();
    return 0;
  }
  return ChildWindow::OnMessage(message, wParam, lParam);
}

}  // namespace quenby::creator
