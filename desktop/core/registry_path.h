#pragma once
// Registry paths written as text: "HKEY_CLASSES_ROOT\CLSID\{...}\DefaultIcon".
// The root handles are the system's predefined key values, kept as numbers so
// that this file needs no Windows header.
//
//   if (auto split = SplitRegistryPath(L"HKEY_CURRENT_USER\\Software")) open(split->root, split->keyPath);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenby::desktop {

// HKEY_CLASSES_ROOT .. HKEY_DYN_DATA as their handle values.
constexpr std::uint32_t kClassesRoot = 0x80000000u;
constexpr std::uint32_t kCurrentUser = 0x80000001u;
constexpr std::uint32_t kLocalMachine = 0x80000002u;
constexpr std::uint32_t kUsers = 0x80000003u;
constexpr std::uint32_t kPerformanceData = 0x80000004u;
constexpr std::uint32_t kCurrentConfig = 0x80000005u;
constexpr std::uint32_t kDynData = 0x80000006u;

// The handle of a root's long name, matched exactly (upper case); 0 for any
// other name.
std::uint32_t RootKeyFromName(std::wstring_view name);

struct SplitPath {
  std::uint32_t root = 0;
  std::wstring keyPath;  // empty: the root key itself
};

// No value when the path names no root: it does not begin with "HKEY_", ends
// in a backslash, or its root name is unknown.
std::optional<SplitPath> SplitRegistryPath(std::wstring_view path);

}  // namespace quenby::desktop
