#pragma once
// Filter texts of the file dialogs: "Description|pattern|Description|pattern"
// as callers write them, and the zero-separated list the system expects.
#include <cstdint>
#include <string>
#include <string_view>

namespace quenby::dialogs {

enum class FilterSeparators {
  BarsAndColons,  // the save-dialog wrapper: a colon splits like a bar
  BarsOnly,       // the file dialog with preview: colons stay in descriptions
};

// Every separator becomes a zero character and two zeros end the list.
std::string DialogFilterText(std::string_view filter, FilterSeparators separators);

// The one-based entry "description\0pattern" of a converted filter text, or
// an empty text when there is no such entry.
std::string ChosenFilterEntry(std::string_view dialogFilter, std::int32_t filterIndex);

}  // namespace quenby::dialogs
