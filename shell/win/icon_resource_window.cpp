#include "shell/win/icon_resource_window.h"

#include <commctrl.h>

#include "platform/win/config.h"
#include "platform/win/high_contrast.h"
#include "platform/win/resource_ids.h"
#include "shell/win/scaled_picture.h"

namespace quenby::shell {
namespace {
constexpr int kHeaderId = 1;
constexpr Rect96 kHeader{0, 0, 348, 56};
// The title sits right of the tesserae of the header picture.
constexpr int kTitleLeft = 64;
constexpr int kTitleHeight = 18;
}  // namespace

WindowOptions IconResourceWindow::Options() const {
  return {.caption = L"Icon Resource(Web)",
          .clientSize = {348, 392},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
          .placement = Placement::SystemDefault,
          .background = RGB(255, 255, 255),
          .iconResource = IDI_TESSERA};
}

void IconResourceWindow::LoadHeader() {
  headerPicture_.reset(LoadScaledPicture(IDB_ICON_RESOURCE_HEADER, Dpi()));
  LOGFONTW lf{};
  GetObjectW(BoldFont(), sizeof(lf), &lf);
  // Negative asks for the height of the letters, not of the line: 18 becomes -27 at 144 DPI.
  lf.lfHeight = -Scale(kTitleHeight);
  headerFont_.reset(CreateFontIndirectW(&lf));
}

void IconResourceWindow::OnCreate() {
  LoadHeader();
  header_ = AddControl(WC_STATICW, L"Icon Resource", SS_OWNERDRAW, kHeader, kHeaderId);
  UseBoldFont(AddControl(WC_STATICW, L"Warinng:", SS_LEFT, {8, 60, 58, 16}, 2));
  AddControl(WC_STATICW, L"You can download these icons. Commercial use is not authorized without agreement.", SS_LEFT,
             {66, 60, 276, 32}, 3);
  AddWebPane({0, 96, 348, 297}, ReadWebAddress(kIconResourcePageKey));
}

void IconResourceWindow::OnDpiChanged() {
  WebWindow::OnDpiChanged();
  LoadHeader();
  // The control keeps its old pixels until told to repaint, so this comes after the new picture
  // and font are in place.
  InvalidateRect(header_, nullptr, FALSE);
}

void IconResourceWindow::DrawHeader(const DRAWITEMSTRUCT& item) const {
  // In high contrast the title stands on the theme's window colour instead of the picture.
  const bool contrast = IsHighContrast();
  if (contrast) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  } else {
    DrawPicture(item.hDC, headerPicture_.get(), item.rcItem);
  }
  wchar_t title[64] = L"";
  GetWindowTextW(header_, title, 64);
  RECT text = item.rcItem;
  text.left += Scale(kTitleLeft);
  SelectGuard font(item.hDC, headerFont_.get());
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, ThemeColour(RGB(255, 255, 255), COLOR_WINDOWTEXT));
  DrawTextW(item.hDC, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool IconResourceWindow::OnDrawItem(int id, const DRAWITEMSTRUCT& item) {
  if (id != kHeaderId) return false;
  DrawHeader(item);
  return true;
}

}  // namespace quenby::shell
