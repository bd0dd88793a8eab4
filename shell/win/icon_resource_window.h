#pragma once
// "Icon Resource(Web)": the page with more icons to download, shown modally
// from the launcher and closed with its close box.
#include "platform/win/handles.h"
#include "shell/win/web_window.h"

namespace quenby::shell {

class IconResource : public WebWindow {
 protected:
  WindowClass Class() const override { return {L"Quenby.IconResource"}; }
  WindowOptions Options() const override;
  void OnCreate() override;

 private:
  GdiBitmap header_;
};

}  // namespace quenby::shell
