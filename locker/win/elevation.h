#pragma once
// The locker runs as the user who started it. Only the modes that write to
// Program Files, the system folder or the machine's registry ask for
// administrator rights, by starting this program again through the system's
// elevation prompt.
#include <windows.h>

#include <string>

#include "platform/win/system_message.h"

namespace quenby::locker {

bool IsElevated();
// Starts this program again elevated with these arguments, without waiting.
// When the user declined or the start failed, tells the user why nothing
// opens (owner: the window the request came from, or none) and returns the error.
SystemError RestartElevated(HWND owner, const std::wstring& arguments);

}  // namespace quenby::locker
