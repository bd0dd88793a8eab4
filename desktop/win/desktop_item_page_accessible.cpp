// DesktopItemPage as screen readers see it: a list of its eight rows, each
// named by its item's name with the description beside it; the selected row
// is the focused one, and Enter's double click (changing the icon) is the
// default action.
#include <string>

#include "desktop/win/desktop_item_page.h"

namespace quenby::desktop {
namespace {

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

AccessibleItem DesktopItemPage::Item(int item) const {
  AccessibleItem answer;
  if (item == 0) {
    answer.name = L"桌面项目";
    answer.role = ROLE_SYSTEM_LIST;
    return answer;
  }
  const Row& row = rows_[static_cast<std::size_t>(item - 1)];
  answer.name = TextOf(row.controls.title);
  answer.description = TextOf(row.controls.caption);
  answer.role = ROLE_SYSTEM_LISTITEM;
  answer.state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  if (row.colour == kRowSelected) answer.state |= STATE_SYSTEM_SELECTED;
  answer.defaultAction = L"更改图标";
  answer.bounds = ScaleRect(RowRect(item - 1));
  return answer;
}

int DesktopItemPage::FocusedItem() const {
  for (int position = 0; position < kRowsPerPage; ++position) {
    if (rows_[static_cast<std::size_t>(position)].colour == kRowSelected) return position + 1;
  }
  return 0;
}

// Queued: changing the icon opens the library, and the reader's call must return first.
bool DesktopItemPage::DoDefaultAction(int item) {
  if (item < 1 || item > kRowsPerPage || !onRowDoubleClick) return false;
  const int row = firstRow_ + item - 1;
  PostTask([this, row] {
    if (onRowDoubleClick) onRowDoubleClick(row);
  });
  return true;
}

void DesktopItemPage::AnnounceSelection() const {
  if (GetFocus() != Handle()) return;
  const int item = FocusedItem();
  AccessibleSurface::FocusMoved(Handle(), item);
  if (item) NotifyWinEvent(EVENT_OBJECT_SELECTION, Handle(), OBJID_CLIENT, item);
}

LRESULT DesktopItemPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETOBJECT) {
    if (const LRESULT object = accessible_.Answer(Handle(), wParam, lParam)) return object;
  }
  if (message == WM_NCDESTROY) accessible_.Disconnect();
  return ChildWindow::OnMessage(message, wParam, lParam);
}

}  // namespace quenby::desktop
