/*
 * Covers how an icon location, a file and an index joined by a comma, is split, refused for
 * storage or replaced by a default. The index is optional: nullopt means a number that doesn't
 * fit, which callers can tell apart from a plain 0.
 */
#include "desktop/core/icon_location.h"

#include <gtest/gtest.h>

#include "platform/core/wrap_path.h"

namespace quenby::desktop {
namespace {

// Leading spaces are skipped and reading stops at the first non-digit, so "12abc" gives 12. Text
// without a number gives 0, but 32768 and -32769 lie just outside the range and give nullopt
// instead of wrapping round.
TEST(IconLocationTest, IndexIsTheNumberAtTheStartWithin16Bits) {
  struct Case {
    const wchar_t* text;
    std::optional<std::int16_t> index;
  } cases[] = {
      {L"3", 3},
      {L" 3", 3},
      {L"   -137", -137},
      {L"0", 0},
      {L"", 0},
      {L"abc", 0},
      {L"-", 0},
      {L"12abc", 12},
      {L"32767", 32767},
      {L"-32768", -32768},
      {L"32768", std::nullopt},
      {L"-32769", std::nullopt},
      {L"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIconIndex(c.text), c.index) << c.text;
}

// Only the last comma splits, so "x.dll, 7,9" keeps "x.dll, 7" as its file. Without a comma the
// file is empty, even when the text is a path. An index out of range still leaves the file usable.
TEST(IconLocationTest, PathIsEverythingBeforeTheLastComma) {
  struct Case {
    const wchar_t* text;
    const wchar_t* file;
    std::optional<std::int16_t> index;
  } cases[] = {
      {L"C:\\Icons\\a.ico,0", L"C:\\Icons\\a.ico", 0},
      {L"%SystemRoot%\\System32\\shell32.dll,-137", L"%SystemRoot%\\System32\\shell32.dll", -137},
      {L"C:\\a,b\\c.dll,4", L"C:\\a,b\\c.dll", 4},
      {L"C:\\Icons\\comma,.ico, 3", L"C:\\Icons\\comma,.ico", 3},
      {L"x.dll, 7,9", L"x.dll, 7", 9},
      {L"No description", L"", 0},
      {L"C:\\WINDOWS\\system32\\netshell.dll", L"", 0},
      {L"big.dll,40000", L"big.dll", std::nullopt},
      {L",2", L"", 2},
  };
  for (const Case& c : cases) {
    const IconLocation location = ParseIconLocation(c.text);
    EXPECT_EQ(location.file, c.file) << c.text;
    EXPECT_EQ(location.index, c.index) << c.text;
  }
}

TEST(IconLocationTest, OnlyLocationsThatReadBackWholeAreStored) {
  // The limit counts the whole text, index included: 251 + 3 = 254 passes, 252 + 3 = 255 is
  // refused.
  const std::wstring longest = std::wstring(251, L'a') + L",10";  // 254 characters
  EXPECT_EQ(LocationRefusal(longest), std::nullopt);
  const std::wstring tooLong = std::wstring(252, L'a') + L",10";
  const auto refusal = LocationRefusal(tooLong);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_NE(refusal->find(L"255 characters"), std::wstring::npos) << *refusal;
  EXPECT_NE(refusal->find(WrapPath(tooLong, kMessagePathLine)), std::wstring::npos) << "names the location";
}

TEST(IconLocationTest, EmptyStoredValueMeansTheModulesFirstIcon) {
  const IconLocation empty = IconOfStoredValue(L"", L"explorer.exe");
  EXPECT_EQ(empty.file, L"explorer.exe");
  EXPECT_EQ(empty.index, 0);
  const IconLocation stored = IconOfStoredValue(L"C:\\i.ico,2", L"explorer.exe");
  EXPECT_EQ(stored.file, L"C:\\i.ico");
  EXPECT_EQ(stored.index, 2);
}

}  // namespace
}  // namespace quenby::desktop
