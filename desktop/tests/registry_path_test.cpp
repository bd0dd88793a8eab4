/*
 * Checks by tables how a full registry path is taken apart: RootKeyFromName turns a root name into
 * its number, and SplitRegistryPath separates that root from the key path after it. A name without
 * a match gives 0, and a path without a usable root gives an empty optional.
 */
#include "desktop/core/registry_path.h"

#include <gtest/gtest.h>

namespace quenby::desktop {
namespace {

TEST(RegistryPathTest, RootTableMatchesExactUpperCaseNames) {
  struct Case {
    const wchar_t* name;
    std::uint32_t root;
  } cases[] = {
      {L"HKEY_CLASSES_ROOT", 0x80000000u},
      {L"HKEY_CURRENT_USER", 0x80000001u},
      {L"HKEY_LOCAL_MACHINE", 0x80000002u},
      {L"HKEY_USERS", 0x80000003u},
      {L"HKEY_PERFORMANCE_DATA", 0x80000004u},
      {L"HKEY_CURRENT_CONFIG", 0x80000005u},
      {L"HKEY_DYN_DATA", 0x80000006u},
      {L"hkey_current_user", 0},
      {L"HKCU", 0},
      {L"", 0},
      {L"HKEY_CURRENT_USER ", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RootKeyFromName(c.name), c.root) << c.name;
}

// A bare root name gives an empty key path, but a backslash at the end makes the whole path
// invalid, even after a good root.
TEST(RegistryPathTest, SplitsAtTheFirstBackslash) {
  struct Case {
    const wchar_t* path;
    bool hasRoot;
    std::uint32_t root;
    const wchar_t* keyPath;
  } cases[] = {
      {L"HKEY_CURRENT_USER", true, kCurrentUser, L""},
      {L"HKEY_CURRENT_USER\\Software", true, kCurrentUser, L"Software"},
      {L"HKEY_CLASSES_ROOT\\CLSID\\{X}\\DefaultIcon", true, kClassesRoot, L"CLSID\\{X}\\DefaultIcon"},
      {L"HKEY_CURRENT_USER\\", false, 0, L""},
      {L"HKEY_CURRENT_USER\\Software\\", false, 0, L""},
      {L"hkey_current_user\\Software", false, 0, L""},
      {L"HKEY_NOWHERE\\Software", false, 0, L""},
      {L"Software\\HKEY_CURRENT_USER", false, 0, L""},
      {L"", false, 0, L""},
  };
  for (const Case& c : cases) {
    const auto split = SplitRegistryPath(c.path);
    ASSERT_EQ(split.has_value(), c.hasRoot) << c.path;
    // An empty result has no fields to compare; the root and key path in those rows are fillers.
    if (!split) continue;
    EXPECT_EQ(split->root, c.root) << c.path;
    EXPECT_EQ(split->keyPath, c.keyPath) << c.path;
  }
}

}  // namespace
}  // namespace quenby::desktop
