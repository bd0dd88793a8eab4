// The registry primitives on the real registry of the test prefix.
#include "platform/win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quenby {
namespace {

// The tests write only below this key of the current user, so clearing it touches no other
// settings.
constexpr wchar_t kScratch[] = L"Software\\QuenbyPlatformRegistryTest";

// The key is cleared before each test as well as after, since an interrupted run may leave values
// behind. The results are ignored because the key is often absent.
class RegistryPrimitives : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratch); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kScratch); }
};

// The registry promises no order when it lists names, so they are sorted before being compared.
std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(RegistryPrimitives, WriteReadEnumerateAndDeleteATree) {
  // Neither a nor b exists yet, so creating this path must also create the level between.
  const std::wstring deep = std::wstring(kScratch) + L"\\a\\b";
  {
    RegKey key;
    ASSERT_TRUE(CreateRegistryKey(HKEY_CURRENT_USER, deep, KEY_SET_VALUE, key).Ok());
    EXPECT_TRUE(WriteRegistryText(key.get(), L"", L"default").Ok());
    EXPECT_TRUE(WriteRegistryText(key.get(), L"text", L"ünïcode 文字").Ok());
    EXPECT_TRUE(WriteRegistryNumber(key.get(), L"number", 0xDEADBEEF).Ok());
    // Opened to set values only: reading through it is refused.
    EXPECT_FALSE(ReadRegistryText(key.get(), L"text").error.Ok());
  }
  // A second branch beside a, so that listing the subkeys has more than one name to find.
  RegKey sibling;
  ASSERT_TRUE(CreateRegistryKey(HKEY_CURRENT_USER, std::wstring(kScratch) + L"\\c", KEY_SET_VALUE, sibling).Ok());
  sibling.reset();

  RegKey key;
  ASSERT_TRUE(OpenRegistryKey(HKEY_CURRENT_USER, deep, KEY_QUERY_VALUE, key).Ok());
  struct Case {
    const wchar_t* name;
    bool isText;
    std::wstring text;
    DWORD number;
    DWORD error;
  };
  // Each row pairs a value with the kind it is read as. A failed read must give empty text or 0
  // along with its error code, never a partial value.
  const Case cases[] = {
      {L"", true, L"default", 0, ERROR_SUCCESS},
      {L"text", true, L"ünïcode 文字", 0, ERROR_SUCCESS},
      {L"number", false, L"", 0xDEADBEEF, ERROR_SUCCESS},
      {L"number", true, L"", 0, ERROR_UNSUPPORTED_TYPE},  // a number is not text
      {L"text", false, L"", 0, ERROR_UNSUPPORTED_TYPE},   // nor text a number
      {L"absent", true, L"", 0, ERROR_FILE_NOT_FOUND},
      {L"absent", false, L"", 0, ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    if (c.isText) {
      const RegistryText value = ReadRegistryText(key.get(), c.name);
      EXPECT_EQ(value.text, c.text) << c.name;
      EXPECT_EQ(value.error.code, c.error) << c.name;
      EXPECT_EQ(value.error.Ok(), c.error == ERROR_SUCCESS) << c.name;
    } else {
      const RegistryNumber value = ReadRegistryNumber(key.get(), c.name);
      EXPECT_EQ(value.number, c.number) << c.name;
      EXPECT_EQ(value.error.code, c.error) << c.name;
    }
  }
  // The default value is listed too, under an empty name, which sorts first.
  EXPECT_EQ(Sorted(RegistryValueNames(key.get())), (std::vector<std::wstring>{L"", L"number", L"text"}));
  key.reset();

  RegKey top;
  ASSERT_TRUE(OpenRegistryKey(HKEY_CURRENT_USER, kScratch, KEY_ENUMERATE_SUB_KEYS, top).Ok());
  // Only direct subkeys are listed: b lies under a and does not appear.
  EXPECT_EQ(Sorted(RegistrySubkeyNames(top.get())), (std::vector<std::wstring>{L"a", L"c"}));
  // Windows removes a deleted key only when its last handle is closed, so the handles are let go
  // before the tree is deleted.
  top.reset();

  EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, kScratch).Ok());
  // key was reset above, and a failed open must leave it empty.
  const SystemError gone = OpenRegistryKey(HKEY_CURRENT_USER, kScratch, KEY_QUERY_VALUE, key);
  EXPECT_EQ(gone.code, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(gone.text.empty());
  EXPECT_FALSE(key);
  // An empty path would mean the whole of HKEY_CURRENT_USER.
  EXPECT_FALSE(DeleteRegistryTree(HKEY_CURRENT_USER, L"").Ok()) << "a root is never deleted";
}

TEST_F(RegistryPrimitives, RawValuesOfAnyTypeAndSingleDeletions) {
  const std::wstring parent = std::wstring(kScratch) + L"\\p";
  RegKey key;
  ASSERT_TRUE(CreateRegistryKey(HKEY_CURRENT_USER, parent + L"\\child", KEY_ALL_ACCESS, key).Ok());
  // The zero in the middle shows that the size decides the length, not a terminator.
  const BYTE bytes[] = {1, 0, 255, 7, 9};
  EXPECT_TRUE(WriteRegistryData(key.get(), L"bin", REG_BINARY, bytes, sizeof(bytes)).Ok());
  // A value without bytes still exists: it reads back without error, unlike an absent one.
  EXPECT_TRUE(WriteRegistryData(key.get(), L"empty", REG_BINARY, nullptr, 0).Ok());
  // Two letters and the terminator are three UTF-16 units, so six bytes come back, low byte first.
  EXPECT_TRUE(WriteRegistryText(key.get(), L"text", L"ab").Ok());

  const RegistryData bin = ReadRegistryData(key.get(), L"bin");
  EXPECT_TRUE(bin.error.Ok());
  EXPECT_EQ(bin.type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(bin.bytes, (std::vector<BYTE>{1, 0, 255, 7, 9}));
  const RegistryData empty = ReadRegistryData(key.get(), L"empty");
  EXPECT_TRUE(empty.error.Ok());
  EXPECT_TRUE(empty.bytes.empty());
  // Text comes as it is stored: UTF-16 with its terminating zero.
  EXPECT_EQ(ReadRegistryData(key.get(), L"text").bytes, (std::vector<BYTE>{'a', 0, 'b', 0, 0, 0}));
  EXPECT_EQ(ReadRegistryData(key.get(), L"absent").error.code, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  EXPECT_TRUE(DeleteRegistryValue(key.get(), L"bin").Ok());
  EXPECT_EQ(ReadRegistryData(key.get(), L"bin").error.code, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Deleting a value that is already gone is reported as an error, not passed over.
  EXPECT_FALSE(DeleteRegistryValue(key.get(), L"bin").Ok());
  key.reset();

  // DeleteRegistryKey takes a single key, unlike DeleteRegistryTree, so the child has to go before
  // its parent.
  EXPECT_FALSE(DeleteRegistryKey(HKEY_CURRENT_USER, parent).Ok()) << "a key with subkeys stays";
  EXPECT_TRUE(DeleteRegistryKey(HKEY_CURRENT_USER, parent + L"\\child").Ok());
  EXPECT_TRUE(DeleteRegistryKey(HKEY_CURRENT_USER, parent).Ok());
  EXPECT_FALSE(OpenRegistryKey(HKEY_CURRENT_USER, parent, KEY_QUERY_VALUE, key).Ok());
}

}  // namespace
}  // namespace quenby
