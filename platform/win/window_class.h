#pragma once
// What a kind of window registers once: its class name and class styles, so
// that tests and tools can find each kind by class.
#include <windows.h>

namespace quenby {

struct WindowClass {
  const wchar_t* name = L"Quenby.Window";
  UINT styles = 0;                    // CS_DBLCLKS for double clicks, ...
  bool paintsBackground = true;       // false: owner-drawn, no background brush or erase
  const wchar_t* cursor = IDC_ARROW;  // a system cursor
};

// Registers the class once per process with this window procedure; false when
// the system refused.
bool RegisterWindowClass(const WindowClass& kind, WNDPROC procedure);

}  // namespace quenby
