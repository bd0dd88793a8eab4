#pragma once
// The system's own text for a Win32 error code, and the one value that every
// failed system call is reported with.
//
//   throw ObjectError(number, Narrow(SystemMessage(GetLastError())), source);
//   SystemError failure = SystemError::Last(L"The file could not be written.");
//   if (!failure.Ok()) prompts.Message(failure.text, ...);
#include <windows.h>

#include <string>
#include <string_view>

namespace quenby {

// As FormatMessage gives it into a 256-character buffer, trailing line break
// kept; empty when the system has no text. Classes put this in their errors.
std::wstring SystemMessage(DWORD error);

// For a message box: without the trailing line break, never empty.
std::wstring SystemErrorText(DWORD error);

// Success, or a failed system call: its code and the system's text for it.
// A call that failed without leaving a code is described by what failed, so
// that no failure ever reads "Success.".
struct SystemError {
  DWORD code = ERROR_SUCCESS;
  std::wstring text;
  bool failed = false;

  bool Ok() const { return !failed; }

  // A failure with this code; whatFailed describes it when the code is 0 or
  // the system has no text for it.
  static SystemError Of(DWORD code, std::wstring_view whatFailed = {});
  // A failure with the calling thread's last error code.
  static SystemError Last(std::wstring_view whatFailed = {});
};

}  // namespace quenby
