/*
 * Places a window by working out the rectangle it would fill at the wanted corner, finding the
 * monitor nearest to that rectangle and shifting it into the work area. If a system query fails,
 * the window stays where it is.
 */
#include "platform/win/work_area_placement.h"

#include "platform/core/work_area.h"

namespace quenby {

void MoveInsideWorkArea(HWND window, POINT wanted) {
  RECT frame;
  if (!GetWindowRect(window, &frame)) return;
  RECT target{wanted.x, wanted.y, wanted.x + frame.right - frame.left, wanted.y + frame.bottom - frame.top};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromRect(&target, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const ScreenRect placed = KeepInside({target.left, target.top, target.right, target.bottom},
                                       {work.left, work.top, work.right, work.bottom});
  // Size, stacking order and activation stay unchanged, so the two zeros are ignored.
  SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KeepInsideWorkArea(HWND window) {
  RECT frame;
  if (GetWindowRect(window, &frame)) MoveInsideWorkArea(window, {frame.left, frame.top});
}

}  // namespace quenby
