#pragma once
// A grey prompt shown in an empty edit control, never its text: reading the
// control gives what the user typed and nothing else. Works on multi-line
// edits too, which EM_SETCUEBANNER leaves without a cue.
//
//   ShowCueWhileEmpty(tipBox, L"请在这里输入…");
//   EditControl(tipBox).Text();   // "" until the user types
#include <windows.h>

#include <string>

namespace quenby {

// The control draws the cue, in the grey of disabled text, whenever it holds no text.
void ShowCueWhileEmpty(HWND edit, std::wstring cue);
// The cue the control draws while empty; empty when it has none.
std::wstring CueOf(HWND edit);

}  // namespace quenby
