/*
 * Turns a textual registry path into a numeric root handle and the key path below it, looking the
 * root up by its long name.
 */
#include "desktop/core/registry_path.h"

#include <array>
#include <utility>

namespace quenby::desktop {

std::uint32_t RootKeyFromName(std::wstring_view name) {
  static constexpr std::array<std::pair<std::wstring_view, std::uint32_t>, 7> kRoots{{
      {L"HKEY_CLASSES_ROOT", kClassesRoot},
      {L"HKEY_CURRENT_USER", kCurrentUser},
      {L"HKEY_LOCAL_MACHINE", kLocalMachine},
      {L"HKEY_USERS", kUsers},
      {L"HKEY_PERFORMANCE_DATA", kPerformanceData},
      {L"HKEY_CURRENT_CONFIG", kCurrentConfig},
      {L"HKEY_DYN_DATA", kDynData},
  }};
  for (const auto& [rootName, handle] : kRoots) {
    if (rootName == name) return handle;
  }
  // Zero can stand for an unknown name because every handle in the table is 0x80000000 or above.
  return 0;
}

std::optional<SplitPath> SplitRegistryPath(std::wstring_view path) {
  if (!path.starts_with(L"HKEY_") || path.ends_with(L'\\')) return std::nullopt;
  SplitPath split;
  const auto backslash = path.find(L'\\');
  // A bare root such as "HKEY_USERS" is valid and leaves keyPath empty.
  if (backslash == std::wstring_view::npos) {
    split.root = RootKeyFromName(path);
  } else {
    split.root = RootKeyFromName(path.substr(0, backslash));
    split.keyPath = path.substr(backslash + 1);
  }
  if (split.root == 0) return std::nullopt;
  return split;
}

}  // namespace quenby::desktop
