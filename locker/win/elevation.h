#pragma once
// The locker runs as the user who started it. Only the modes that write to
// Program Files, the system folder or the machine's registry ask for
// administrator rights, by starting this program again through the system's
// elevation prompt.
#include <string>

namespace quenby::locker {

bool IsElevated();
// Starts this program again elevated with these arguments, without waiting;
// false when the user declined or the start failed.
bool RestartElevated(const std::wstring& arguments);

}  // namespace quenby::locker
