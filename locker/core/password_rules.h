#pragma once
// The rules every password box and every check share, so that the same
// typing always means the same password wherever it is typed: one length
// limit for every box, letter case and blanks at either end do not count,
// and a password that is set is never empty.
#include <string>
#include <string_view>

namespace quenby::locker {

// Characters every password box takes (as the box counts them: UTF-16 units).
inline constexpr int kMaxPasswordChars = 256;

// Blanks (spaces only) removed at both ends: what is stored and what is
// checked are both trimmed so.
std::string_view TrimBlanks(std::string_view password);
std::wstring_view TrimBlanks(std::wstring_view password);

// Empty, or nothing but blanks: never taken as a new password.
bool IsEmptyPassword(std::wstring_view typed);

// What a box says when typing reaches the limit.
std::string PasswordLimitNote();

}  // namespace quenby::locker
