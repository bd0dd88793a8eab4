#pragma once
// Driving the locker's windows in the test's own process: typing as the
// keyboard does, pressing, and waiting for a password check to finish.
#include <windows.h>

#include <string_view>

#include "locker/win/locker_form.h"

namespace quenby::locker::testing {

// True, once, when a window asked the program to end.
bool EndRequested();
// As the button with this id was clicked (IDOK: Enter in a box).
void Command(HWND window, int id);
// Checks run on a worker thread: runs the window's messages until it is done.
// A request to end the program is kept for EndRequested.
void Settle(const LockerForm& form);
// Empties the box, then types the text one character at a time, as the
// keyboard does: the box's limit applies, unlike to WM_SETTEXT.
void TypeInto(HWND box, std::wstring_view text);
// The balloon a box shows at its limit, when one of this thread is showing.
HWND ShownLimitTip();

}  // namespace quenby::locker::testing
