#include "creator/core/icon_sizes.h"

#include <charconv>

namespace quenby::creator {

std::optional<int> ParseCustomSide(std::string_view text) {
  // Spaces around the number are what a user leaves when typing; anything
  // else (signs, decimals, letters) is refused rather than guessed at.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 255) return std::nullopt;
  return value;
}

std::optional<std::vector<IconSize>> ChosenSizes(const IconSizeChoice& choice) {
  std::vector<IconSize> sizes;
  for (const IconSizeRow& row : kIconSizeTable) {
    if (!choice.checked[row.checkIndex]) continue;
    if (row.checkIndex != kCustomSizeIndex) {
      sizes.push_back({row.width, row.height});
      continue;
    }
    const auto width = ParseCustomSide(choice.customWidth);
    const auto height = ParseCustomSide(choice.customHeight);
    if (!width || !height) return std::nullopt;
    sizes.push_back({*width, *height});
  }
  return sizes;
}

}  // namespace quenby::creator
