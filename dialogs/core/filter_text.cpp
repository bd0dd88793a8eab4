#include "dialogs/core/filter_text.h"

namespace quenby::dialogs {

std::string DialogFilterText(std::string_view filter, FilterSeparators separators) {
  std::string converted(filter);
  for (char& c : converted) {
    if (c == '|' || (c == ':' && separators == FilterSeparators::BarsAndColons)) c = '\0';
  }
  converted.append(2, '\0');
  return converted;
}

// Entries are read the way the dialog reads them: each runs from its start to
// the second zero after it, and an entry that starts with a zero ends the list.
std::string ChosenFilterEntry(std::string_view dialogFilter, std::int32_t filterIndex) {
  if (filterIndex < 1) return {};
  std::size_t start = 0;
  for (std::int32_t number = 1; start < dialogFilter.size(); ++number) {
    if (dialogFilter[start] == '\0') return {};
    std::size_t end = dialogFilter.find('\0', start);
    if (end != std::string_view::npos) end = dialogFilter.find('\0', end + 1);
    if (end == std::string_view::npos) end = dialogFilter.size();
    if (number == filterIndex) return std::string(dialogFilter.substr(start, end - start));
    start = end + 1;
  }
  return {};
}

}  // namespace quenby::dialogs
