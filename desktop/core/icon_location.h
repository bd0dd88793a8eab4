#pragma once
// IconLocation texts as the shell stores them in DefaultIcon values:
// "C:\Icons\a.ico,3" or "shell32.dll,-137" (a negative index is a resource id).
//
//   IconLocation where = ParseIconLocation(L"C:\\Icons\\a.ico,3");  // file, index 3
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenby::desktop {

// The number at the start of the text: leading spaces skipped, a minus sign
// allowed, no digits counts as 0. No value when it lies outside 16 bits.
std::optional<std::int16_t> ParseIconIndex(std::wstring_view text);

struct IconLocation {
  std::wstring file;                  // everything before the last comma
  std::optional<std::int16_t> index;  // no value: outside 16 bits
};

// A text without a comma gives an empty file and index 0.
IconLocation ParseIconLocation(std::wstring_view text);

// The longest location the desktop items read back whole.
constexpr std::size_t kLongestStoredLocation = 254;
// Why a location cannot be stored for a desktop item; no value when it can.
std::optional<std::wstring> LocationRefusal(std::wstring_view location);

// The icon a stored DefaultIcon value stands for: an empty value means the
// first icon of the item's own module.
IconLocation IconOfStoredValue(std::wstring_view stored, std::wstring_view module);

}  // namespace quenby::desktop
