#pragma once
// Text at the Win32 edge: the core keeps UTF-8 std::string, Win32 takes wide
// strings. Files the system keeps in the ANSI code page (config.ini,
// desktop.ini) convert with the Ansi functions at the file boundary.
//
//   SetWindowTextW(hwnd, Widen(title).c_str());
//   std::string name = Narrow(buffer);
#include <string>
#include <string_view>

namespace quenby {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);

}  // namespace quenby
