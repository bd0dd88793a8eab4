// ImageGrid as screen readers see it: a list that allows many selected
// items, one item per image named by its caption, the focus and the
// selection reported as they move.
#include "library/core/library_texts.h"
#include "library/win/image_grid.h"
#include "platform/win/text.h"

namespace quenby::library {

AccessibleItem ImageGrid::Item(int item) const {
  AccessibleItem answer;
  if (item == 0) {
    answer.name = L"图像";
    answer.role = ROLE_SYSTEM_LIST;
    return answer;
  }
  const auto index = static_cast<std::size_t>(item - 1);
  const Cell& cell = cells_[index];
  answer.name = Widen(ImageCaption(cell.width, cell.height, cell.colours));
  answer.role = ROLE_SYSTEM_LISTITEM;
  answer.state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (selection_.IsSelected(item)) answer.state |= STATE_SYSTEM_SELECTED;
  const int top = layout_.tops[index] - ScrollPosition();
  answer.bounds = {0, top, clientWidth_, top + layout_.heights[index]};
  if (answer.bounds.bottom <= 0 || answer.bounds.top >= clientHeight_) answer.state |= STATE_SYSTEM_OFFSCREEN;
  return answer;
}

void ImageGrid::AnnounceFocus() const {
  if (!hasFocus_) return;
  AccessibleSurface::FocusMoved(Handle(), FocusItem());
  NotifyWinEvent(EVENT_OBJECT_SELECTIONWITHIN, Handle(), OBJID_CLIENT, CHILDID_SELF);
}

LRESULT ImageGrid::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETOBJECT) {
    if (const LRESULT object = accessible_.Answer(Handle(), wParam, lParam)) return object;
  }
  if (message == WM_NCDESTROY) accessible_.Disconnect();
  return ChildWindow::OnMessage(message, wParam, lParam);
}

}  // namespace quenby::library
