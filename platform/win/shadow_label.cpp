#include "platform/win/shadow_label.h"

#include "platform/win/high_contrast.h"

namespace quenby {

void ShadowLabel::SetText(const std::wstring& text) { SetWindowTextW(Handle(), text.c_str()); }

std::wstring ShadowLabel::Text() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
  // The returned length leaves out the terminating zero, so this drops the spare character.
  text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void ShadowLabel::OnPaint(HDC dc, const RECT&) {
  RECT client{};
  GetClientRect(Handle(), &client);
  HWND parent = GetParent(Handle());
  // The parent's background shows through: it paints the band behind the line.
  HBRUSH background = reinterpret_cast<HBRUSH>(GetClassLongPtrW(parent, GCLP_HBRBACKGROUND));
  const bool contrast = IsHighContrast();
  FillRect(dc, &client, background && !contrast ? background : GetSysColorBrush(COLOR_BTNFACE));
  SelectGuard font(dc, Parent() ? Parent()->Font() : Font());
  SetBkMode(dc, TRANSPARENT);
  const std::wstring text = Text();
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS | DT_NOPREFIX;
  // No shadow in high contrast: plain text in the theme's colour reads best.
  if (!contrast) {
    RECT shadow = client;
    OffsetRect(&shadow, 0, 1);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, text.c_str(), -1, &shadow, format);
  }
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(dc, text.c_str(), -1, &client, format);
}

LRESULT ShadowLabel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT) {
    const LRESULT result = ChildWindow::OnMessage(message, wParam, lParam);
    // Done after the base class has handled the new text. No erase is needed, as OnPaint fills the
    // whole client area.
    InvalidateRect(Handle(), nullptr, FALSE);
    return result;
  }
  return ChildWindow::OnMessage(message, wParam, lParam);
}

}  // namespace quenby
