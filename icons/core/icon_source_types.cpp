#include "icons/core/icon_source_types.h"

#include <algorithm>
#include <span>

namespace quenby::icons {
namespace {

enum class FilterGroup { Icons, Libraries, Executables };

struct IconSourceType {
  const char* extension;  // upper case, without the dot
  IconSourceKind kind;
  FilterGroup group;
};

// In the order the filters list them.
constexpr IconSourceType kTypes[] = {
    {"EXE", IconSourceKind::Module, FilterGroup::Executables},
    {"DLL", IconSourceKind::Module, FilterGroup::Executables},
    {"ICO", IconSourceKind::IconFile, FilterGroup::Icons},
    {"ICL", IconSourceKind::Module, FilterGroup::Libraries},  // icon libraries are NE modules
    {"CPL", IconSourceKind::Module, FilterGroup::Executables},
    {"OCX", IconSourceKind::Module, FilterGroup::Executables},
    {"SCR", IconSourceKind::Module, FilterGroup::Executables},
    {"MUN", IconSourceKind::Module, FilterGroup::Executables},  // modules holding only resources
};

struct GroupText {
  FilterGroup group;
  const char* text;
};
constexpr GroupText kGroupTexts[] = {
    {FilterGroup::Icons, "Icon Files"},
    {FilterGroup::Libraries, "Icon Libraries"},
    {FilterGroup::Executables, "Executables"},
};

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return text;
}

// "*.EXE;*.DLL" for the types that `wanted` takes.
template <typename Wanted>
std::string Patterns(Wanted wanted) {
  std::string patterns;
  for (const IconSourceType& type : kTypes) {
    if (!wanted(type)) continue;
    if (!patterns.empty()) patterns += ';';
    patterns += std::string("*.") + type.extension;
  }
  return patterns;
}

constexpr auto kEveryType = [](const IconSourceType&) { return true; };

}  // namespace

IconSourceKind IconSourceKindOf(const std::filesystem::path& file) {
  const std::u8string extension = file.extension().u8string();
  if (extension.size() < 2) return IconSourceKind::None;
  std::string upper(extension.begin() + 1, extension.end());
  std::ranges::transform(upper, upper.begin(),
                         [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  for (const IconSourceType& type : kTypes) {
    if (upper == type.extension) return type.kind;
  }
  return IconSourceKind::None;
}

std::string ImportDialogFilter() {
  const std::string all = Patterns(kEveryType);
  return "All Files (" + all + ")|" + Lower(all);
}

std::string OpenDialogFilter() {
  const std::string all = Patterns(kEveryType);
  std::string filter = "All Icon Files (" + all + ")|" + all;
  for (const GroupText& group : kGroupTexts) {
    const std::string patterns = Patterns([&](const IconSourceType& type) { return type.group == group.group; });
    filter += std::string("|") + group.text + " (" + patterns + ")|" + patterns;
  }
  return filter + "|All Files (*.*)|*.*";
}

}  // namespace quenby::icons
