/*
 * Checks the rules behind the registry object by their return values alone: error numbers, message
 * texts, the test for expandable text, the quoting of program paths and the key list of a file
 * association. Fixed inputs go in and whole results are compared, so no registry key has to be
 * prepared and the tests do not depend on their order.
 */
#include "desktop/core/registry_object_rules.h"

#include <gtest/gtest.h>

namespace quenby::desktop {
namespace {

TEST(RegistryObjectRulesTest, ErrorNumbers) {
  EXPECT_EQ(static_cast<std::uint32_t>(kRegistryStoreFailed), 0x800469A9u);
  EXPECT_EQ(static_cast<std::uint32_t>(kRegistryEnumerationFailed), 0x800469AAu);
  EXPECT_EQ(static_cast<std::uint32_t>(kRegistryInvalidItemList), 0x800469ACu);
  EXPECT_EQ(static_cast<std::uint32_t>(kRegistryClassNotDefined), 0x800469ADu);
}

// Class keys are unsigned constants, but the messages print them as signed 32-bit numbers:
// 0x80000001 becomes -2147483647.
TEST(RegistryObjectRulesTest, MessagesWriteClassKeysAsSignedNumbers) {
  const std::int32_t currentUser = static_cast<std::int32_t>(0x80000001u);
  EXPECT_EQ(CreateKeyFailedText(L"Software\\X"), L"Failed to create registry Key: 'Software\\X");
  EXPECT_EQ(DeleteKeyFailedText(currentUser, L"A"), L"Failed to delete registry Key: '-2147483647',Section: 'A");
  EXPECT_EQ(OpenForDeleteFailedText(currentUser, L"A"),
            L"Failed to open key '-2147483647',Section: 'A' for delete access");
  EXPECT_EQ(DeleteValueFailedText(currentUser, L"A", L"v"),
            L"Failed to delete registry Key: '-2147483647',Section: 'A',Key: 'v");
  EXPECT_EQ(SetValueFailedText(currentUser, L"A", L"v", L"old"),
            L"Failed to set registry value Key: '-2147483647',Section: 'A',Key: 'v' to value: 'old'");
}

TEST(RegistryObjectRulesTest, ExpandableTextNeedsTwoPercentSignsApart) {
  // At least one character must lie between the outer percent signs. "%%%" passes because the
  // middle sign counts as that character, while "%%" and "a%%b" have nothing in between.
  struct Case {
    const wchar_t* text;
    bool expandable;
  } cases[] = {
      {L"%SystemRoot%\\x", true}, {L"%a%", true}, {L"50%", false}, {L"%%", false},
      {L"a%%b", false},           {L"%%%", true}, {L"", false},    {L"%x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HoldsEnvironmentVariable(c.text), c.expandable) << c.text;
}

// Spaces go first, then the two ends are judged apart: a path with one quote gets just the other
// one.
TEST(RegistryObjectRulesTest, ExePathIsTrimmedAndQuotedOnce) {
  EXPECT_EQ(QuoteExePath(L"  C:\\a b\\t.exe "), L"\"C:\\a b\\t.exe\"");
  EXPECT_EQ(QuoteExePath(L"\"C:\\t.exe\""), L"\"C:\\t.exe\"");
  EXPECT_EQ(QuoteExePath(L"\"C:\\t.exe"), L"\"C:\\t.exe\"");
  EXPECT_EQ(QuoteExePath(L"C:\\t.exe\""), L"\"C:\\t.exe\"");
  EXPECT_EQ(QuoteExePath(L""), L"\"\"");
}

TEST(RegistryObjectRulesTest, AssociationKeysInOrderWithDefaultsForEmptyTexts) {
  ExeAssociation a;
  a.exePath = L"C:\\t.exe";
  a.className = L"Quenby.Doc";
  a.classDescription = L"Quenby document";
  a.association = L"qdoc";
  a.supportPrint = a.supportNew = a.supportInstall = true;
  a.newMenuText = L"Make";
  a.defaultIconIndex = 2;
  const std::vector<AssociationKey> expected{
      {L".qdoc", L"Quenby.Doc"},
      {L"Quenby.Doc", L"Quenby document"},
      {L"Quenby.Doc\\shell\\open", L"&Open"},
      {L"Quenby.Doc\\shell\\open\\command", L"\"C:\\t.exe\" \"%1\""},
      {L"Quenby.Doc\\shell\\print", L"&Print"},
      {L"Quenby.Doc\\shell\\print\\command", L"\"C:\\t.exe\" /p \"%1\""},
      {L"Quenby.Doc\\shell\\add", L"&Install qdoc"},
      {L"Quenby.Doc\\shell\\add\\command", L"\"C:\\t.exe\" /a \"%1\""},
      {L"Quenby.Doc\\shell\\new", L"Make"},
      {L"Quenby.Doc\\shell\\new\\command", L"\"C:\\t.exe\" /n \"%1\""},
      {L"Quenby.Doc\\DefaultIcon", L"\"C:\\t.exe\",2"},
  };
  const auto keys = ExeAssociationKeys(a);
  // Stops here on a different length, as the loop indexes expected by the size of keys.
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].key, expected[i].key) << i;
    EXPECT_EQ(keys[i].value, expected[i].value) << i;
  }

  ExeAssociation plain = a;
  plain.supportPrint = plain.supportNew = plain.supportInstall = false;
  plain.defaultIconIndex = -1;
  // Left are the extension, the class, the open verb and its command. The index -1 leaves out
  // DefaultIcon.
  EXPECT_EQ(ExeAssociationKeys(plain).size(), 4u);
}

}  // namespace
}  // namespace quenby::desktop
