/*
 * Asks FormatMessageW for the text of an error code; the second function trims the first one's
 * result and falls back to the error number.
 */
#include "platform/system_message.h"

namespace quenby {

std::wstring SystemMessage(DWORD error) {
  wchar_t buffer[256];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      buffer, 256, nullptr);
  // A failed call returns length 0, so nothing is read from the unset buffer.
  return std::wstring(buffer, length);
}

std::wstring SystemErrorText(DWORD error) {
  std::wstring text = SystemMessage(error);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  return text.empty() ? L"Error " + std::to_wstring(error) : text;
}

}  // namespace quenby
