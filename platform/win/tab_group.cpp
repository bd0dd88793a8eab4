#include "platform/win/tab_group.h"

namespace quenby {
namespace {

void AddStyle(HWND control, LONG_PTR style) {
  SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | style);
}

}  // namespace

// The dialog navigation follows the z-order: each control is put just behind
// the one before it. A group runs from a WS_GROUP control to the next one.
void ArrangeTabGroup(std::initializer_list<HWND> controls) {
  HWND previous = nullptr;
  for (HWND control : controls) {
    if (previous) {
      SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    } else {
      AddStyle(control, WS_GROUP);
    }
    AddStyle(control, WS_TABSTOP);
    previous = control;
  }
  if (!previous) return;
  if (HWND after = GetWindow(previous, GW_HWNDNEXT)) AddStyle(after, WS_GROUP);
}

}  // namespace quenby
