// IconLibraryWindow from the keyboard: the header's buttons in the order they
// are laid out (the arrows move between them), the shortcuts wherever the
// focus is in the window, Enter on an icon as a double click, and the context
// menus from the menu key or Shift+F10 at the focused item.
#include "library/win/icon_library_window.h"

#include <commctrl.h>

#include "platform/win/tab_group.h"

namespace quenby::library {
namespace {

bool Held(int key) { return GetKeyState(key) < 0; }

bool IsContextMenuKey(const MSG& key) {
  const bool down = key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN;
  return down && (key.wParam == VK_APPS || (key.wParam == VK_F10 && Held(VK_SHIFT)));
}

// The release of that key, which would ask for the menu a second time.
bool IsContextMenuKeyRelease(const MSG& key) {
  const bool up = key.message == WM_KEYUP || key.message == WM_SYSKEYUP;
  return up && (key.wParam == VK_APPS || (key.wParam == VK_F10 && Held(VK_SHIFT)));
}

}  // namespace

void IconLibraryWindow::ArrangeKeyboardOrder() {
  ArrangeTabGroup({ToolbarButton(kImportButton).Handle(), ToolbarButton(kExportButton).Handle(),
                   ToolbarButton(kExportAllButton).Handle(), ToolbarButton(kCollectionButton).Handle(),
                   collectionArrow_.Handle(), ToolbarButton(kApplyButton).Handle()});
}

bool IconLibraryWindow::TranslateShortcut(const MSG& key) {
  if (IsContextMenuKey(key)) return ShowContextMenuAtFocus();
  if (IsContextMenuKeyRelease(key)) return true;
  if (key.message != WM_KEYDOWN) return false;
  if (key.wParam == VK_ESCAPE && scan_.Running()) {
    StopScan();  // Esc stops a search before it closes the window
    return true;
  }
  if (key.wParam == VK_RETURN && GetFocus() == iconList_) {
    // Enter on an icon does what a double click does: hands it on.
    const int item = ListView_GetNextItem(iconList_, -1, LVNI_FOCUSED);
    if (item >= 0 && requester_) {
      ToolbarButton(kApplyButton).Enable(true);
      ApplyIcon();
    }
    return true;
  }
  if (!Held(VK_CONTROL) || Held(VK_SHIFT) || Held(VK_MENU)) return false;
  switch (key.wParam) {
    case 'O':
    case 'S':
    case 'A':
    case 'C': Shortcut(static_cast<UINT>(key.wParam), kCtrlBit); return true;
    default: return false;
  }
}

bool IconLibraryWindow::OnContextMenu(HWND, POINT screen) {
  // The mouse's menus come with the list's and the grid's own notifications.
  if (screen.x != -1 || screen.y != -1) return false;
  ShowContextMenuAtFocus();
  return true;
}

bool IconLibraryWindow::ShowContextMenuAtFocus() {
  const HWND focus = GetFocus();
  if (focus == iconList_) {
    const int item = ListView_GetNextItem(iconList_, -1, LVNI_FOCUSED);
    RECT box{};
    POINT at{Scale(8), Scale(8)};
    if (item >= 0 && ListView_GetItemRect(iconList_, item, &box, LVIR_ICON)) {
      at = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    ClientToScreen(iconList_, &at);
    PrepareListContextMenu();
    ShowContextMenuAt(ListContextMenu(), at);
    return true;
  }
  if (focus == imageGrid_.Handle()) {
    RECT client{};
    GetClientRect(focus, &client);
    POINT at{client.right / 2, Scale(8)};
    const int cell = imageGrid_.FocusItem();
    const GridLayout& layout = imageGrid_.Layout();
    if (cell >= 1 && cell <= static_cast<int>(layout.tops.size())) {
      const auto index = static_cast<std::size_t>(cell - 1);
      at.y = layout.tops[index] - imageGrid_.ScrollPosition() + layout.heights[index] / 2;
    }
    ClientToScreen(focus, &at);
    PrepareGridContextMenu();
    ShowContextMenuAt(contextMenu_.Build(), at);
    return true;
  }
  return false;
}

void IconLibraryWindow::ShowContextMenuAt(const Menu& menu, POINT screen) {
  if (const UINT id = TrackPopup(menu.get(), screen)) RunCommand(static_cast<int>(id));
}

}  // namespace quenby::library
