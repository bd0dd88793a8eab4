#include "shell/win/icon_resource_window.h"

#include <commctrl.h>

#include "shell/win/config.h"
#include "shell/win/resource_ids.h"
#include "shell/win/work_area_placement.h"

namespace quenby::shell {

bool IconResource::Create(HWND owner) {
  // The system's place for a new window may cut it off on a small screen.
  const bool created = Window::Create({.caption = L"Icon Resource(Web)",
                         .clientSize = {348, 392},
                         .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                         .owner = owner,
                         .placement = Placement::SystemDefault,
                         .background = RGB(255, 255, 255)});
  if (created) KeepInsideWorkArea(Handle());
  return created;
}

void IconResource::OnCreate() {
  header_.reset(static_cast<HBITMAP>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_ICON_RESOURCE_HEADER), IMAGE_BITMAP, 0, 0, 0)));
  HWND image = AddControl(WC_STATICW, L"", SS_BITMAP | SS_REALSIZECONTROL, {0, 0, 348, 56}, 1);
  SendMessageW(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(header_.get()));
  UseBoldFont(AddControl(WC_STATICW, L"Warinng:", SS_LEFT, {8, 60, 58, 16}, 2));
  AddControl(WC_STATICW, L"You can download these icons. Commercial use is not authorized without agreement.", SS_LEFT,
             {66, 60, 276, 32}, 3);
  AddWebPane({0, 96, 348, 297}, ReadWebAddress(kIconResourcePageKey));
}

}  // namespace quenby::shell
