// The registry text operations on the real registry of the test prefix.
#include "desktop/win/registry_text.h"

#include <gtest/gtest.h>

#include "desktop/tests/scratch_key.h"

namespace quenby::desktop {
namespace {

using testing::ScratchKey;
using testing::StoreText;

// Spaces in front are dropped and those at the end stay. Variables are not expanded, so an
// expandable text comes back with its percent signs.
TEST(RegistryTextTest, ReadsTextAsStoredWithoutLeadingSpaces) {
  ScratchKey scratch(L"Module2Read");
  StoreText(scratch.SubKey(), L"spaced", L"  abc");
  StoreText(scratch.SubKey(), L"trailing", L"abc  ");
  StoreText(scratch.SubKey(), L"empty", L"");
  StoreText(scratch.SubKey(), L"expand", L"%SystemRoot%\\x.dll,3", REG_EXPAND_SZ);
  // These two mark the limit: 254 characters are read, while 255 already give the fallback text.
  StoreText(scratch.SubKey(), L"longest", std::wstring(254, L'x'));
  StoreText(scratch.SubKey(), L"tooLong", std::wstring(255, L'x'));
  StoreText(scratch.SubKey(), L"long", std::wstring(300, L'x'));
  StoreText(scratch.SubKey(), L"", L"default value");
  StoreText(scratch.SubKey(), L"chinese", L"回收站");

  struct Case {
    // The paths are put together at run time, so the table has to own them; pointers into
    // temporary strings would dangle.
    std::wstring path;
    const wchar_t* valueName;
    std::wstring expected;
  } cases[] = {
      {scratch.Path(), L"spaced", L"abc"},
      {scratch.Path(), L"trailing", L"abc  "},
      {scratch.Path(), L"empty", L""},
      {scratch.Path(), L"expand", L"%SystemRoot%\\x.dll,3"},
      {scratch.Path(), L"longest", std::wstring(254, L'x')},
      {scratch.Path(), L"tooLong", L"No description"},
      {scratch.Path(), L"long", L"No description"},
      {scratch.Path(), L"", L"default value"},
      {scratch.Path(), L"chinese", L"回收站"},
      {scratch.Path(), L"missing", L"No description"},
      {scratch.Path() + L"\\Missing", L"", L"No description"},
      // Paths that name no root read as an empty text.
      {L"HKEY_CURRENT_USER\\", L"", L""},
      {L"hkey_current_user\\Software", L"", L""},
      {scratch.Path() + L"\\", L"spaced", L""},
      {L"HKEY_ELSEWHERE\\Software", L"", L""},
      {L"", L"", L""},
  };
  // Two kinds of failure are kept apart: a valid path whose key or value cannot be read gives "No
  // description", a path without a usable root gives an empty text.
  for (const Case& c : cases)
    EXPECT_EQ(ReadRegistryText(c.path, c.valueName), c.expected) << c.path << L" " << c.valueName;
}

TEST(RegistryTextTest, BareRootNameOpensTheRootItself) {
  ScratchKey scratch(L"Module2Root");
  // The root key has no default value, but it opens: the read fails on the value, not the path.
  EXPECT_EQ(ReadRegistryText(L"HKEY_CURRENT_USER", L"QuenbyNoSuchValue"), L"No description");
  // The added backslash makes the path invalid, so the result changes from the fallback text to an
  // empty one.
  EXPECT_EQ(ReadRegistryText(L"HKEY_CURRENT_USER\\", L"QuenbyNoSuchValue"), L"");
}

TEST(RegistryTextTest, WritesOnlyIntoKeysThatExist) {
  ScratchKey scratch(L"Module2Write");
  const std::wstring key = scratch.Path() + L"\\A\\B";
  // The key is missing, so the text is dropped without an error and not even the parent A is made.
  WriteRegistryText(key, L"v", L"lost");
  EXPECT_FALSE(testing::KeyExistsBelow(HKEY_CURRENT_USER, scratch.SubKey() + L"\\A"));

  CreateRegistryKey(key);
  EXPECT_TRUE(testing::KeyExistsBelow(HKEY_CURRENT_USER, scratch.SubKey() + L"\\A\\B"));
  // The texts overwrite one value in turn. The empty one follows a longer one to show that nothing
  // of it remains, and the one with a variable still has to be stored as REG_SZ.
  const std::wstring texts[] = {L"C:\\Icons\\a.ico,0", L"", L"%systemroot%\\explorer.exe,0", L"文件夹,3"};
  for (const std::wstring& text : texts) {
    WriteRegistryText(key, L"v", text);
    EXPECT_EQ(testing::StoredType(HKEY_CURRENT_USER, scratch.SubKey() + L"\\A\\B", L"v"), DWORD{REG_SZ});
    EXPECT_EQ(ReadRegistryText(key, L"v"), text);
  }
  WriteRegistryText(key, L"", L"default");
  EXPECT_EQ(ReadRegistryText(key, L""), L"default");

  // Paths without a root do nothing, even where a key of that name could be made.
  CreateRegistryKey(L"hkey_current_user\\" + scratch.SubKey() + L"\\C");
  CreateRegistryKey(scratch.Path() + L"\\D\\");
  // The first path has its root in lower case and the second ends in a backslash. Both are refused
  // as a whole, so neither C nor D appears.
  EXPECT_FALSE(testing::KeyExistsBelow(HKEY_CURRENT_USER, scratch.SubKey() + L"\\C"));
  EXPECT_FALSE(testing::KeyExistsBelow(HKEY_CURRENT_USER, scratch.SubKey() + L"\\D"));
}

TEST(RegistryTextTest, WindowsFolderEndsInABackslash) {
  wchar_t expected[MAX_PATH] = {};
  // Windows gives its folder without a backslash at the end, so the expected text adds one.
  GetWindowsDirectoryW(expected, MAX_PATH);
  EXPECT_EQ(WindowsFolder(), std::wstring(expected) + L"\\");
}

TEST(RegistryTextTest, EveryKeyOpenedIsClosed) {
  ScratchKey scratch(L"Module2Handles");
  const std::wstring key = scratch.Path() + L"\\K";
  CreateRegistryKey(key);  // the first creation may set up lasting state in the system
  const HANDLE before = testing::NextKeyHandle();
  // Hits and misses are mixed, since a failed read or write must not leave a key open either. The
  // Missing key stays missing through all rounds because writing does not create keys.
  for (int i = 0; i < 50; ++i) {
    CreateRegistryKey(key);
    WriteRegistryText(key, L"v", L"x");
    WriteRegistryText(key + L"\\Missing", L"v", L"x");
    ReadRegistryText(key, L"v");
    ReadRegistryText(key, L"missing");
    ReadRegistryText(key + L"\\Missing", L"v");
  }
  EXPECT_EQ(testing::NextKeyHandle(), before);

  // The count does see a key left open.
  HKEY leftOpen = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, scratch.SubKey().c_str(), 0, KEY_READ, &leftOpen), ERROR_SUCCESS);
  EXPECT_NE(testing::NextKeyHandle(), before);
  // A plain HKEY has no owner that closes it, so this is done by hand.
  RegCloseKey(leftOpen);
}

}  // namespace
}  // namespace quenby::desktop
