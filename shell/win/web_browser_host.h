#pragma once
// A small in-place host of the system's WebBrowser control.
//
//   WebBrowserHost browser;
//   if (!browser.Attach(hwnd, rect) || !browser.Navigate(url)) ... show the address instead;
//   browser.SetBounds(newRect);   // after a DPI change
//
// Attach fails when the system has no HTML engine (as under Wine without its
// engine) or the control cannot be created; the window then shows the address.
#include <windows.h>

#include <memory>
#include <string>

namespace quenby::shell {

class WebBrowserHost {
 public:
  WebBrowserHost();
  ~WebBrowserHost();
  WebBrowserHost(const WebBrowserHost&) = delete;
  WebBrowserHost& operator=(const WebBrowserHost&) = delete;

  bool Attach(HWND parent, const RECT& bounds);
  bool Navigate(const std::wstring& address);
  void SetBounds(const RECT& bounds);
  bool IsAttached() const;
  void Detach();

 private:
  class Site;
  Site* site_ = nullptr;  // reference-counted COM object
};

}  // namespace quenby::shell
