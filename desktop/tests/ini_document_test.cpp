/*
 * Checks an ini editor that changes single keys in place and leaves the rest of the text byte for
 * byte. Parse takes the text, Set and Remove edit it, and Text gives it back. Section and key
 * names match in any case.
 */
#include "desktop/core/ini_document.h"

#include <gtest/gtest.h>

namespace quenby::desktop {
namespace {

TEST(IniDocumentTest, SetReplacesWhereTheKeyStandsAndKeepsEveryOtherByte) {
  const std::wstring before =
      L"; made by hand\r\n[AutoRun]\r\nopen=setup.exe\r\n  Icon = old.ico\r\nlabel=Data\r\n\r\n[Content]\r\nMusicFiles=1\r\n";
  IniDocument ini = IniDocument::Parse(before);
  // The value is everything after the equals sign, its leading space included. Set replaces that
  // whole stretch, which is why the space is gone below while the indent and the spelling of
  // "Icon" stay.
  EXPECT_EQ(ini.Value(L"autorun", L"ICON"), L" old.ico");
  ini.Set(L"autorun", L"icon", L"Local(C).ico");
  EXPECT_EQ(ini.Text(),
            L"; made by hand\r\n[AutoRun]\r\nopen=setup.exe\r\n  Icon =Local(C).ico\r\nlabel=Data\r\n\r\n"
            L"[Content]\r\nMusicFiles=1\r\n");
}

// A new key goes after the section's last line with content, ahead of the blank lines that
// separate it from the next section. Added lines use the file's own kind of line break.
TEST(IniDocumentTest, MissingKeysAndSectionsAreAddedWhereTheyBelong) {
  struct Case {
    const wchar_t* before;
    const wchar_t* after;
  } cases[] = {
      {L"", L"[autorun]\r\nicon=x.ico\r\n"},
      {L"[autorun]\r\nopen=a.exe\r\n\r\n[Content]\r\n", L"[autorun]\r\nopen=a.exe\r\nicon=x.ico\r\n\r\n[Content]\r\n"},
      {L"[Content]\nMusicFiles=1", L"[Content]\nMusicFiles=1\n[autorun]\nicon=x.ico"},  // LF, no final break
      {L"; only a comment\r\n", L"; only a comment\r\n[autorun]\r\nicon=x.ico\r\n"},
      {L"[autorun]", L"[autorun]\r\nicon=x.ico"},
  };
  for (const Case& c : cases) {
    IniDocument ini = IniDocument::Parse(c.before);
    ini.Set(L"autorun", L"icon", L"x.ico");
    EXPECT_EQ(ini.Text(), c.after) << c.before;
    // Removing what was added gives back every byte, the missing final line break included.
    ini.Remove(L"autorun", L"icon");
    // Set may have created the section, and Remove takes only the key. The original text is parsed
    // again to tell: the "[autorun]" row had its section and must keep it.
    if (!IniDocument::Parse(c.before).HasSection(L"autorun")) ini.RemoveSection(L"autorun");
    EXPECT_EQ(ini.Text(), c.before);
  }
}

TEST(IniDocumentTest, CommentsAreNotKeysAndSectionsKnowTheirContent) {
  IniDocument ini = IniDocument::Parse(L"[a]\r\n;icon=no\r\n\r\n[b]\r\nk=v\r\n[c]\r\n\r\n");
  EXPECT_EQ(ini.Value(L"a", L";icon"), std::nullopt);
  EXPECT_EQ(ini.Value(L"a", L"icon"), std::nullopt);
  // A comment counts as content although it is no key; blank lines do not.
  EXPECT_TRUE(ini.SectionHasContent(L"a"));
  EXPECT_FALSE(ini.SectionHasContent(L"c"));
  EXPECT_FALSE(ini.Remove(L"b", L"missing"));
  ini.RemoveSection(L"b");
  EXPECT_EQ(ini.Text(), L"[a]\r\n;icon=no\r\n\r\n[c]\r\n\r\n");
  EXPECT_TRUE(ini.HasContent());
  EXPECT_FALSE(IniDocument::Parse(L"\r\n  \r\n").HasContent());
}

}  // namespace
}  // namespace quenby::desktop
