/*
 * Builds a small modal dialog out of static controls and a button that ends it. The logo is loaded
 * for the window's current DPI, so creation and a DPI change share ShowLogo, which needs logo_ to
 * exist already.
 */
#include "shell/win/about_box.h"

#include <commctrl.h>

#include "platform/win/config.h"
#include "platform/win/resource_ids.h"
#include "shell/win/scaled_picture.h"

namespace quenby::shell {

WindowOptions AboutBox::Options() const {
  return {.caption = L"关于 Quenby Glyphwright",
          .clientSize = {320, 150},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
          .placement = Placement::CentreOwner,
          .background = RGB(224, 224, 224),
          .iconResource = IDI_TESSERA};
}

void AboutBox::ShowLogo() {
  GdiBitmap logo(LoadScaledPicture(IDB_ABOUT_LOGO, Dpi()));
  SendMessageW(logo_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo.get()));
  logoPicture_ = std::move(logo);  // the control shows the new one: the earlier one goes
}

void AboutBox::OnDpiChanged() { ShowLogo(); }

void AboutBox::OnCreate() {
  // SS_REALSIZECONTROL keeps the control at its scaled 64 x 64 place; a bitmap control without it
  // resizes itself to the picture it is given.
  logo_ = AddControl(WC_STATICW, L"", SS_BITMAP | SS_REALSIZECONTROL, {16, 16, 64, 64}, 1);
  ShowLogo();
  SetControlFont(AddControl(WC_STATICW, L"Quenby Glyphwright 5", SS_LEFT, {96, 16, 216, 28}, 2), FontRole::Larger);
  AddControl(WC_STATICW, L"版本 " + ReadConfigValue(kConfigSection, L"version"), SS_LEFT, {96, 48, 216, 18}, 3);
  AddControl(WC_STATICW, L"桌面图标、文件夹图标与图标创作工具", SS_LEFT, {96, 68, 216, 18}, 4);
  HWND ok = AddControl(WC_BUTTONW, L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP, {229, 112, 75, 25}, IDOK);
  OnClick(IDOK, [this] { EndModal(IDOK); });
  // Enter then works at once, without a Tab first.
  SetFocus(ok);
}

}  // namespace quenby::shell
