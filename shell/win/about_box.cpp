#include "shell/win/about_box.h"

#include <commctrl.h>

#include "shell/win/config.h"
#include "shell/win/resource_ids.h"
#include "shell/win/scaled_picture.h"
#include "shell/win/work_area_placement.h"

namespace quenby::shell {

bool AboutBox::Create(HWND owner) {
  // Centred on a launcher near the screen's edge, it would stick out.
  const bool created = Window::Create({.caption = L"关于 Quenby Glyphwright",
                                       .clientSize = {320, 150},
                                       .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                       .owner = owner,
                                       .placement = Placement::CentreOwner,
                                       .background = RGB(224, 224, 224)});
  if (created) KeepInsideWorkArea(Handle());
  return created;
}

void AboutBox::MakeTitleFont() {
  LOGFONTW lf{};
  GetObjectW(BoldFont(), sizeof(lf), &lf);
  lf.lfHeight = lf.lfHeight * 14 / 9;
  titleFont_.reset(CreateFontIndirectW(&lf));
  SendMessageW(title_, WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), TRUE);
}

void AboutBox::ShowLogo() {
  GdiBitmap logo(LoadScaledPicture(IDB_ABOUT_LOGO, Dpi()));
  SendMessageW(logo_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo.get()));
  logoPicture_ = std::move(logo);  // the control shows the new one: the earlier one goes
}

void AboutBox::OnDpiChanged() {
  ShowLogo();
  MakeTitleFont();
  icon_.Apply(Handle(), Dpi());
}

void AboutBox::OnCreate() {
  icon_.Apply(Handle(), Dpi());
  logo_ = AddControl(WC_STATICW, L"", SS_BITMAP | SS_REALSIZECONTROL, {16, 16, 64, 64}, 1);
  ShowLogo();
  title_ = AddControl(WC_STATICW, L"Quenby Glyphwright 5", SS_LEFT, {96, 16, 216, 28}, 2);
  MakeTitleFont();
  AddControl(WC_STATICW, L"版本 " + ReadConfigValue(kConfigSection, L"version"), SS_LEFT, {96, 48, 216, 18}, 3);
  AddControl(WC_STATICW, L"桌面图标、文件夹图标与图标创作工具", SS_LEFT, {96, 68, 216, 18}, 4);
  HWND ok = AddControl(WC_BUTTONW, L"确定", BS_DEFPUSHBUTTON | WS_TABSTOP, {229, 112, 75, 25}, IDOK);
  SetFocus(ok);
}

LRESULT AboutBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    Close();
    return 0;
  }
  return Window::OnMessage(message, wParam, lParam);
}

}  // namespace quenby::shell
