#pragma once
// The icon collections of the library's collection menu: one resource-only
// library per category, named by the settings "collection0" to
// "collection8" of config.ini (relative to the program folder). Item 0, the
// default collection, is the system's own shell32.dll unless a setting names
// another file.
#include <filesystem>
#include <optional>
#include <string>

namespace quenby::library {

inline constexpr int kCollectionCount = 9;

// The file of collection `index`; empty when its setting is missing.
std::filesystem::path CollectionFile(int index);

// The address of "更多图标..." (setting "moreicons"), only an http or https one.
std::optional<std::wstring> MoreIconsAddress();

}  // namespace quenby::library
