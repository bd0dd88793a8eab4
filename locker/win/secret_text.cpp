#include "locker/win/secret_text.h"

namespace quenby::locker {

SecretText SecretText::FromWindow(HWND edit) {
  const int length = GetWindowTextLengthW(edit);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(edit, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return SecretText(std::move(text));
}

}  // namespace quenby::locker
