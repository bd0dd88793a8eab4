#pragma once
#include <string_view>

namespace quenby::locker {

// A shell link to target with the target's first icon and, when not empty,
// arguments; saved to linkFile. Needs COM on the calling thread. False when
// any step failed.
bool createshortcut(std::wstring_view target, std::wstring_view linkFile, std::wstring_view arguments);

}  // namespace quenby::locker
