#pragma once
// Fixed-size name buffers handed to the file dialogs.
#include <cstddef>
#include <string_view>
#include <vector>

namespace quenby::dialogs {

// A zero-filled buffer of `size` characters that starts with `initial`. A name
// that does not fit is cut before the last character that fits, never in the
// middle of a surrogate pair, so the buffer always ends with a zero.
std::vector<wchar_t> NameBuffer(std::wstring_view initial, std::size_t size);

// The text of a returned buffer up to its first zero, as the dialog rules read it.
std::wstring BufferText(const std::vector<wchar_t>& buffer);

}  // namespace quenby::dialogs
