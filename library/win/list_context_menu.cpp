// IconLibraryWindow: the list's context menu, which also offers the recent
// files and the views (the window has no menu bar that would show them), and
// the web page of more icons.
#include "library/win/icon_library_window.h"

#include "platform/win/app_title.h"
#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"

namespace quenby::library {

Menu IconLibraryWindow::ListContextMenu() const {
  Menu menu = contextMenu_.Build();
  Menu recent(CreatePopupMenu());
  for (int i = kFileFirstRecent; i <= kFileLastRecent; ++i) {
    const MenuItem& item = fileMenu_[i];
    if (!item.visible) continue;
    AppendMenuW(recent.get(), MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), fileMenu_.Id(i),
                item.caption.c_str());
  }
  const bool anyRecent = GetMenuItemCount(recent.get()) > 0;
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  // The menu owns the submenu once it is appended.
  if (AppendMenuW(menu.get(), MF_POPUP | (anyRecent ? MF_ENABLED : MF_GRAYED), reinterpret_cast<UINT_PTR>(recent.get()),
                  L"Recent &Files")) {
    recent.release();
  }
  // Copy, and the search of a folder (stopped from here while it runs).
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.get(), MF_STRING | (SelectedIcon() > 0 ? MF_ENABLED : MF_GRAYED), kCopyIconCommand,
              L"复制图标(&C)\tCtrl+C");
  if (scan_.Running()) {
    AppendMenuW(menu.get(), MF_STRING, kStopScanCommand, L"停止扫描(&T)\tEsc");
  } else {
    AppendMenuW(menu.get(), MF_STRING, kScanFolderCommand, L"扫描文件夹(&F)...");
  }
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  for (int i = kViewLargeIcons; i <= kViewDetails; ++i) {
    const MenuItem& item = viewMenu_[i];
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.fType = MFT_RADIOCHECK;
    info.fState = item.checked ? MFS_CHECKED : MFS_UNCHECKED;
    info.wID = viewMenu_.Id(i);
    info.dwTypeData = const_cast<wchar_t*>(item.caption.c_str());
    InsertMenuItemW(menu.get(), static_cast<UINT>(GetMenuItemCount(menu.get())), TRUE, &info);
  }
  return menu;
}

void IconLibraryWindow::OpenMoreIcons(const std::wstring& address) {
  const ShellResult opened = Shell().Open(Handle(), address, L"", ProgramFolder());
  if (opened.Ok()) return;
  // Without a browser nothing else would show that the click did anything.
  ShowMessage(Handle(), L"The address could not be opened:\r\n" + address + L"\r\n\r\n" + opened.text, kAppTitle,
              PromptIcon::Warning);
}

}  // namespace quenby::library
