/*
 * Subclasses a group box so that WM_ERASEBKGND fills its client area with the brush its parent
 * answers for it; other messages go on to the default handling.
 */
#include "creator/win/group_box_inside.h"

#include <commctrl.h>

namespace quenby::creator {
namespace {

constexpr UINT_PTR kSubclassId = 0x6B78;

LRESULT CALLBACK ErasesInside(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                              DWORD_PTR /*data*/) {
  switch (message) {
    case WM_ERASEBKGND: {
      const auto dc = reinterpret_cast<HDC>(wParam);
      // The brush the group box's own caption is drawn on: the page's colour.
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageW(GetParent(group), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(group)));
      RECT client{};
      GetClientRect(group, &client);
      FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      // Nonzero tells Windows that the background is already erased.
      return 1;
    }
    // The subclass must come off before the window is gone; the message still travels on below.
    case WM_NCDESTROY: RemoveWindowSubclass(group, &ErasesInside, kSubclassId); break;
    default: break;
  }
  return DefSubclassProc(group, message, wParam, lParam);
}

}  // namespace

void FillGroupBoxInside(HWND group) { SetWindowSubclass(group, &ErasesInside, kSubclassId, 0); }

}  // namespace quenby::creator
