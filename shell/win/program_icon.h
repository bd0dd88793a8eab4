#pragma once
// Tessera's icon on a window's caption and task-bar button, drawn at the
// sizes the window's DPI asks for rather than scaled from one size.
//
//   icon_.Apply(Handle(), Dpi());   // at creation and after every DPI change
#include <windows.h>

#include "platform/win/handles.h"

namespace quenby::shell {

class ProgramIcon {
 public:
  void Apply(HWND window, UINT dpi);

 private:
  Icon big_;
  Icon small_;
};

}  // namespace quenby::shell
