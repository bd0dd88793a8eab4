/*
 * Fills a pane with the embedded browser or, failing that, with labels and a button that opens the
 * address outside. AddWebPane makes this choice, and the pane and address it stores serve later
 * DPI changes and clicks.
 */
#include "shell/win/web_window.h"

#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "platform/win/app_title.h"

namespace quenby::shell {
namespace {
constexpr int kTextId = 901;  // labels that nothing addresses
constexpr int kOpenId = 900;
}  // namespace

void WebWindow::AddWebPane(const Rect96& rect, std::optional<std::wstring> address) {
  pane_ = rect;
  address_ = std::move(address);
  if (address_ && browser_.Attach(Handle(), ScaleRect(rect)) && browser_.Navigate(*address_)) return;
  // Navigate can fail after Attach has succeeded; detaching then removes the control, so that
  // ShowsBrowser answers false.
  browser_.Detach();
  const int left = rect.x + 12;
  const int width = rect.width - 24;
  if (!address_) {
    AddControl(WC_STATICW, L"No web address is set for this page in config.ini.", SS_LEFT | SS_NOPREFIX,
               {left, rect.y + 12, width, 36}, kTextId);
    return;
  }
  AddControl(WC_STATICW, L"The page cannot be shown here.", SS_LEFT | SS_NOPREFIX, {left, rect.y + 12, width, 18},
             kTextId);
  AddControl(WC_STATICW, *address_, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, {left, rect.y + 34, width, 44}, kTextId);
  AddControl(WC_BUTTONW, L"Open in browser", BS_PUSHBUTTON | WS_TABSTOP, {left, rect.y + 82, 120, 25}, kOpenId);
  OnClick(kOpenId, [this] { OpenInBrowser(); });
}

void WebWindow::OpenInBrowser() {
  // address_ has a value here, since the button is added only after the check for a missing one.
  const ShellResult result = Shell().Open(Handle(), *address_, L"", ProgramFolder());
  if (!result.Ok()) {
    ShowMessage(Handle(), L"The page could not be opened: " + result.text, kAppTitle, PromptIcon::Error);
  }
}

// Scaled from the 96-DPI pane each time, so rounding does not build up.
void WebWindow::OnDpiChanged() { browser_.SetBounds(ScaleRect(pane_)); }

}  // namespace quenby::shell
