/*
 * Turns a Win32 error code into text, raw or trimmed for display, and wraps it as a failure value
 * holding flag, code and text.
 */
#include "platform/win/system_message.h"

namespace quenby {

std::wstring SystemMessage(DWORD error) {
  wchar_t buffer[256];
  // No arguments are passed, so inserts such as %1 must stay as they are. A failed call returns 0,
  // which gives an empty string.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      buffer, 256, nullptr);
  return std::wstring(buffer, length);
}

std::wstring SystemErrorText(DWORD error) {
  std::wstring text = SystemMessage(error);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return text.empty() ? L"Error " + std::to_wstring(error) : text;
}

SystemError SystemError::Of(DWORD code, std::wstring_view whatFailed) {
  SystemError error;
  error.failed = true;
  error.code = code;
  // Code 0 has the system text "The operation completed successfully.", which
  // must never describe a failure.
  if (code != ERROR_SUCCESS) error.text = SystemErrorText(code);
  // The prefix marks SystemErrorText's fallback: "Error 1234" gives way to whatFailed, or stays
  // when that is empty.
  if (code == ERROR_SUCCESS || error.text.rfind(L"Error ", 0) == 0) {
    if (!whatFailed.empty())
      error.text = whatFailed;
    else if (code == ERROR_SUCCESS)
      error.text = L"The operation failed.";
  }
  return error;
}

SystemError SystemError::Last(std::wstring_view whatFailed) { return Of(GetLastError(), whatFailed); }

}  // namespace quenby
