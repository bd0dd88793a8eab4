/*
 * Builds fixed-size, zero-filled name buffers for the dialogs and reads the text back out of them.
 */
#include "dialogs/win/name_buffer.h"

#include <algorithm>
#include <string>

#include "dialogs/core/result_text.h"
#include "platform/win/text.h"

namespace quenby::dialogs {
namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::vector<wchar_t> NameBuffer(std::wstring_view initial, std::size_t size) {
  std::vector<wchar_t> buffer(size, L'\0');
  if (size == 0) return buffer;
  std::size_t length = std::min(initial.size(), size - 1);
  // With size 4 and two letters followed by a surrogate pair, 3 units would fit, but the third is
  // the pair's first half, so only 2 are copied.
  if (length < initial.size() && length > 0 && IsHighSurrogate(initial[length - 1])) --length;
  initial.copy(buffer.data(), length);
  return buffer;
}

std::wstring BufferText(const std::vector<wchar_t>& buffer) {
  return Widen(ResultBufferText(Narrow(std::wstring_view(buffer.data(), buffer.size()))));
}

}  // namespace quenby::dialogs
