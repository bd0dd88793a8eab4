#pragma once
// "Update info...": the product-update page and the installed version,
// opened beside the launcher at start.
#include "shell/win/web_window.h"

namespace quenby::shell {

class About : public WebWindow {
 public:
  bool Create(HWND owner);
  HWND VersionLabel() const { return version_; }

 protected:
  void OnCreate() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND version_ = nullptr;
};

}  // namespace quenby::shell
