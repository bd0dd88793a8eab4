#pragma once
// "Icon Resource(Web)": the page with more icons to download, shown modally
// from the launcher and closed with its close box.
#include "platform/win/handles.h"
#include "shell/win/web_window.h"

namespace quenby::shell {

class IconResource : public WebWindow {
 public:
  bool Create(HWND owner);

 protected:
  void OnCreate() override;

 private:
  GdiBitmap header_;
};

}  // namespace quenby::shell
