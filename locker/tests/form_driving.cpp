#include "locker/tests/form_driving.h"

#include <commctrl.h>

#include "platform/testing/window_testing.h"

namespace quenby::locker::testing {

bool EndRequested() {
  MSG msg;
  return PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

void Command(HWND window, int id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void Settle(const LockerForm& form) {
  for (int i = 0; i < 4000 && form.Busy(); ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    quenby::testing::PumpMessages();
  }
}

void TypeInto(HWND box, std::wstring_view text) {
  SetWindowTextW(box, L"");
  for (wchar_t c : text) SendMessageW(box, WM_CHAR, c, 1);
}

HWND ShownLimitTip() {
  return quenby::testing::FindWindowOf({.threadId = GetCurrentThreadId(), .className = TOOLTIPS_CLASSW});
}

}  // namespace quenby::locker::testing
