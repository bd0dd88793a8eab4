#include "shell/win/about_window.h"

#include <commctrl.h>

#include "platform/win/config.h"
#include "platform/win/resource_ids.h"

namespace quenby::shell {
namespace {
// The close button is the Cancel button, so Esc closes the window as well.
constexpr int kCloseId = IDCANCEL;
constexpr int kVersionId = 3;
constexpr Size96 kClient{265, 247};
}  // namespace

WindowOptions AboutWindow::Options() const {
  return {.caption = L"Update info...",
          .clientSize = kClient,
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
          .background = RGB(224, 224, 224),
          .iconResource = IDI_TESSERA};
}

void AboutWindow::OnCreate() {
  // The page fills the window's width: a wider pane would hide its own scroll bar.
  AddWebPane({0, 0, kClient.width, 209}, ReadWebAddress(kUpdatePageKey));
  version_ =
      AddControl(WC_STATICW, ReadConfigValue(kConfigSection, L"version"), SS_LEFT, {8, 220, 160, 18}, kVersionId);
  SetControlColours(version_, RGB(96, 96, 96));  // the grey version label
  AddControl(WC_BUTTONW, L"Close", BS_PUSHBUTTON | WS_TABSTOP, {182, 215, 75, 25}, kCloseId);
}

}  // namespace quenby::shell
