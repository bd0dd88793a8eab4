/*
 * Takes password text from an edit control, folds its case and encodes it, with a new buffer for
 * each result and the input left unchanged.
 */
#include "locker/win/secret_text.h"

namespace quenby::locker {

SecretWide SecretFromEditBox(HWND edit) {
  const int length = GetWindowTextLengthW(edit);
  // The extra character takes the terminating null; the later Resize drops it.
  SecretWide text(static_cast<std::size_t>(length) + 1);
  const int copied = GetWindowTextW(edit, text.Data(), length + 1);
  text.Resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

SecretWide FoldedToLower(std::wstring_view text) {
  SecretWide lower(text);
  if (!lower.Empty()) CharLowerBuffW(lower.Data(), static_cast<DWORD>(lower.Size()));
  return lower;
}

SecretBytes SecretUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  // This first call only measures: "é" is one wide character but needs 2 bytes.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  SecretBytes utf8(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.Data(), size, nullptr, nullptr);
  }
  return utf8;
}

}  // namespace quenby::locker
