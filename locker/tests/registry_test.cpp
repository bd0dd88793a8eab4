/*
 * Checks the registry helpers against the real HKEY_CURRENT_USER, under one key that belongs to
 * these tests. Values are written, read back and deleted with their whole subtree, and malformed
 * paths must fail without creating anything.
 */
#include "locker/win/registry.h"

#include <gtest/gtest.h>

namespace quenby::locker {
namespace {

constexpr wchar_t kTestKey[] = L"Software\\QuenbyLockerTest";

class RegistryTest : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT as well, so no key is left to mislead the next test.
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey); }
};

TEST_F(RegistryTest, WritesReadsAndDeletesWholeSubtrees) {
  const std::wstring deep = std::wstring(kTestKey) + L"\\a\\b";
  ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, deep, L"", L"default").Ok());
  ASSERT_TRUE(WriteRegistryValue(HKEY_CURRENT_USER, deep, L"named", L"ünïcode 文字").Ok());
  EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, deep, L""), L"default");
  EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, deep, L"named"), L"ünïcode 文字");
  EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, deep, L"absent").has_value());
  DeleteRegistryKeyTree(HKEY_CURRENT_USER, kTestKey);
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, RefusesMalformedKeyPaths) {
  // A leading, a trailing and a doubled backslash: each leaves an empty part in the path.
  for (const wchar_t* bad :
       {L"\\Software\\QuenbyLockerTest", L"Software\\QuenbyLockerTest\\", L"Software\\\\QuenbyLockerTest"}) {
    EXPECT_EQ(WriteRegistryValue(HKEY_CURRENT_USER, bad, L"v", L"x").code, static_cast<DWORD>(ERROR_BAD_PATHNAME)) << bad;
    EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, bad, L"v").has_value()) << bad;
  }
  HKEY key = nullptr;
  // The open is expected to fail, so there is no handle to close.
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kTestKey, 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace
}  // namespace quenby::locker
