#pragma once
// Passwords as the Win32 side sees them: read from an edit box, folded to
// lower case and turned into UTF-8, each step straight into a wiped buffer
// (locker/core/secret_buffer.h), so that no copy is left in memory.
#include <windows.h>

#include <string_view>

#include "locker/core/secret_buffer.h"

namespace quenby::locker {

// The content of an edit control.
SecretWide SecretFromEditBox(HWND edit);
// Folded to lower case with the system's rules, so non-Latin letters fold too.
SecretWide FoldedToLower(std::wstring_view text);
SecretBytes SecretUtf8(std::wstring_view text);

}  // namespace quenby::locker
