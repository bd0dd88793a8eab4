/*
 * Splits a stored icon location, "file,index", into its parts and refuses one too long to keep.
 * IconOfStoredValue answers for an empty value itself and leaves the rest to ParseIconLocation,
 * which hands the text after the last comma to ParseIconIndex. An index that does not fit 16 bits
 * comes back as no value.
 */
#include "desktop/core/icon_location.h"

#include <cstdint>
#include <limits>

#include "platform/core/wrap_path.h"

namespace quenby::desktop {

// Reading stops at the first character that is not a digit: " 3" gives 3, "5x" gives 5, and a text
// without digits gives 0.
std::optional<std::int16_t> ParseIconIndex(std::wstring_view text) {
  std::size_t at = text.find_first_not_of(L' ');
  if (at == std::wstring_view::npos) return 0;
  const bool negative = text[at] == L'-';
  if (negative) ++at;
  // Stop accumulating once out of range: only the range matters then.
  constexpr std::int64_t kBeyond = std::numeric_limits<std::int16_t>::max() + 2;
  std::int64_t magnitude = 0;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    // kBeyond is 32769, the first magnitude out of range with either sign, since -32768 still
    // fits. The largest step is 32768 * 10 + 9, far from overflowing.
    if (magnitude < kBeyond) magnitude = magnitude * 10 + (text[at] - L'0');
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value);
}

IconLocation ParseIconLocation(std::wstring_view text) {
  // A file name may hold commas; the index never does.
  const auto comma = text.rfind(L',');
  // Without a comma the text is not taken as a file name: "a.dll" gives an empty file and index 0.
  if (comma == std::wstring_view::npos) return {std::wstring(), 0};
  return {std::wstring(text.substr(0, comma)), ParseIconIndex(text.substr(comma + 1))};
}

std::optional<std::wstring> LocationRefusal(std::wstring_view location) {
  if (location.size() <= kLongestStoredLocation) return std::nullopt;
  return L"This icon's location is too long to be kept for a desktop item (" + std::to_wstring(location.size()) +
         L" characters with its index; at most " + std::to_wstring(kLongestStoredLocation) + L"):\n" +
         WrapPath(location, kMessagePathLine) + L"\n\nNothing was changed.";
}

IconLocation IconOfStoredValue(std::wstring_view stored, std::wstring_view module) {
  if (stored.empty()) return {std::wstring(module), 0};
  return ParseIconLocation(stored);
}

}  // namespace quenby::desktop
