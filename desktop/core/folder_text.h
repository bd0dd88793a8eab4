#pragma once
// The folder text the user typed or pasted, made into the path it names
// before any rule looks at it, so that "C:\.", "C:\x\..", "C:\ " or
// "\\?\C:\" are seen as the drive root they are.
//
//   const std::wstring path = CleanFolderText(L"\\\\?\\C:\\Data\\.\\Old\\..  ");  // "C:\Data"
#include <cstddef>
#include <string>
#include <string_view>

namespace quenby::desktop {

// Forward slashes made backslashes; the long-path prefix ("\\?\", "\\?\UNC\")
// removed; "." and ".." resolved; the trailing spaces and dots the system
// ignores at the end of each name removed; no trailing backslash except at a
// drive root. ".." never climbs above a drive root or a share. A relative
// text stays relative (the system's full path resolves it against the
// current folder).
std::wstring CleanFolderText(std::wstring_view text);

// The longest folder path whose desktop.ini still fits the classic path
// limit, which the shell keeps to when it reads the file.
constexpr std::size_t kLongestFolderPath = 259 - 12;  // "\desktop.ini"

}  // namespace quenby::desktop
