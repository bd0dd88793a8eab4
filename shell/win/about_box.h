#pragma once
// The program's about box behind the launcher's "关于" corner button: name,
// version and picture, closed with its button, Esc or the close box.
#include "platform/win/handles.h"
#include "platform/win/window.h"

namespace quenby::shell {

class AboutBox : public Window {
 protected:
  WindowClass Class() const override { return {L"Quenby.AboutBox"}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnDpiChanged() override;

 private:
  void ShowLogo();

  GdiBitmap logoPicture_;
  HWND logo_ = nullptr;
};

}  // namespace quenby::shell
