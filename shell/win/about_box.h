#pragma once
// The program's about box behind the launcher's "关于" corner button: name,
// version and picture, closed with its button, Esc or the close box.
#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "shell/win/program_icon.h"

namespace quenby::shell {

class AboutBox : public Window {
 public:
  bool Create(HWND owner);

 protected:
  void OnCreate() override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDpiChanged() override;

 private:
  ProgramIcon icon_;
  GdiBitmap logoPicture_;
  GdiFont titleFont_;
  HWND logo_ = nullptr;
  HWND title_ = nullptr;
  void ShowLogo();
  void MakeTitleFont();
};

}  // namespace quenby::shell
