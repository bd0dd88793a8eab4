#include "shell/win/web_window.h"

#include <commctrl.h>

#include "platform/program_folder.h"
#include "platform/prompts.h"
#include "platform/shell_actions.h"
#include "shell/win/app_title.h"

namespace quenby::shell {
namespace {
constexpr int kLinkId = 900;

// SysLink markup would take "<" and "&" in an address as markup.
std::wstring LinkText(const std::wstring& address) {
  std::wstring shown;
  for (wchar_t c : address) {
    if (c == L'<') shown += L"&lt;";
    else if (c == L'&') shown += L"&amp;";
    else shown += c;
  }
  return L"The page cannot be shown here. Open it in your browser:\n<a>" + shown + L"</a>";
}
}  // namespace

void WebWindow::AddWebPane(const Rect96& rect, std::optional<std::wstring> address) {
  pane_ = rect;
  address_ = std::move(address);
  if (address_ && browser_.Attach(Handle(), ScaleRect(rect)) && browser_.Navigate(*address_)) return;
  browser_.Detach();
  const Rect96 text{rect.x + 12, rect.y + 12, rect.width - 24, rect.height - 24};
  if (address_) {
    link_ = AddControl(WC_LINK, LinkText(*address_), WS_TABSTOP, text, kLinkId);
  } else {
    AddControl(WC_STATICW, L"No web address is set for this page in config.ini.", SS_LEFT, text, kLinkId);
  }
}

LRESULT WebWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && link_) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->hwndFrom == link_ && (header->code == NM_CLICK || header->code == NM_RETURN)) {
      const ShellResult result = Shell().Open(Handle(), *address_, L"", ProgramFolder());
      if (!result.ok) {
        ShowMessage(Handle(), L"The page could not be opened: " + result.message, kAppTitle, PromptIcon::Error);
      }
      return 0;
    }
  }
  if (message == WM_DESTROY) browser_.Detach();
  return Window::OnMessage(message, wParam, lParam);
}

void WebWindow::OnDpiChanged() { browser_.SetBounds(ScaleRect(pane_)); }

}  // namespace quenby::shell
