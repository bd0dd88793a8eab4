#pragma once
// "Update info...": the product-update page and the installed version,
// opened beside the launcher at start.
#include "shell/win/web_window.h"

namespace quenby::shell {

class AboutWindow : public WebWindow {
 public:
  HWND VersionLabel() const { return version_; }

 protected:
  WindowClass Class() const override { return {L"Quenby.UpdateInfo"}; }
  WindowOptions Options() const override;
  void OnCreate() override;

 private:
  HWND version_ = nullptr;
};

}  // namespace quenby::shell
