#pragma once
// Draws the shell's own icon of a file or folder into a picture control (a
// static control): the control becomes size x size pixels and keeps the
// drawing as its bitmap, which it frees when it goes.
//
//   DrawShellIcon(L"C:\\Windows", picture, 32);
#include <windows.h>

#include <cstdint>
#include <string>

namespace quenby {

// Size 16 asks for the small icon, anything else for the large one. Always
// returns 0; a path the shell does not know leaves the control as it was.
std::int16_t DrawShellIcon(const std::wstring& path, HWND picture, std::int16_t size);

}  // namespace quenby
