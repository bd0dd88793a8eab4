#pragma once
// A window with a web page pane: the embedded browser when the system has
// one, otherwise the address and a button that opens it in the default browser.
#include <optional>
#include <string>

#include "platform/win/window.h"
#include "shell/win/web_browser_host.h"

namespace quenby::shell {

class WebWindow : public Window {
 public:
  bool ShowsBrowser() const { return browser_.IsAttached(); }
  const std::optional<std::wstring>& Address() const { return address_; }

 protected:
  // From OnCreate: the page of `address` (none when the setting is missing
  // or not a web address) in a 96-DPI rectangle.
  void AddWebPane(const Rect96& rect, std::optional<std::wstring> address);
  void OnDestroy() override { browser_.Detach(); }
  void OnDpiChanged() override;

 private:
  void OpenInBrowser();

  WebBrowserHost browser_;
  std::optional<std::wstring> address_;
  Rect96 pane_;
};

}  // namespace quenby::shell
