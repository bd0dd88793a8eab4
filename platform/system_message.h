#pragma once
// The system's own text for a Win32 error code.
//
//   throw ObjectError(number, Narrow(SystemMessage(GetLastError())), source);
//   prompts.Message(SystemErrorText(error), ...);
#include <windows.h>

#include <string>

namespace quenby {

// As FormatMessage gives it into a 256-character buffer, trailing line break
// kept; empty when the system has no text. Classes put this in their errors.
std::wstring SystemMessage(DWORD error);

// For a message box: without the trailing line break, never empty.
std::wstring SystemErrorText(DWORD error);

}  // namespace quenby
