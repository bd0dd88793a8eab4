/*
 * Pins down the rules that turn a folder, icon or drive name into either permission to go on or
 * the text shown to the user. A refusal is an optional string: nullopt lets the operation
 * continue, and anything else is the complete message. Most tests walk a table of inputs and
 * append the input or message to the check, so a failure names its row.
 */
#include "desktop/core/folder_and_drive_rules.h"

#include <gtest/gtest.h>

#include "platform/core/wrap_path.h"

namespace quenby::desktop {
namespace {

// The icon is checked before the folder, so the row with both empty gets the icon message. A
// folder needs at least four characters: "C:\" has three and is refused, "D:\I" has four and
// passes.
TEST(FolderAndDriveRulesTest, ApplyRefusesWithoutIconThenShortFolders) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* iconFile;
    std::optional<std::wstring> refusal;
  } cases[] = {
      {L"D:\\Icons", L"", L"Select a icon"},
      {L"", L"", L"Select a icon"},
      {L"C:\\", L"C:\\a.ico", L"Select a valied folder"},
      {L"", L"C:\\a.ico", L"Select a valied folder"},
      {L"D:\\I", L"C:\\a.ico", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FolderApplyRefusal(c.folder, c.iconFile), c.refusal) << c.folder;
  // Restore refuses the same short texts, before anything is deleted.
  for (const wchar_t* folder : {L"", L"C:\\", L"C:"})
    EXPECT_EQ(FolderRestoreRefusal(folder), L"Select a valied folder");
  EXPECT_EQ(FolderRestoreRefusal(L"D:\\I"), std::nullopt);
  EXPECT_EQ(DesktopIniPath(L"D:\\Icons"), L"D:\\Icons\\desktop.ini");
  EXPECT_EQ(FolderIconChangedMessage(L"D:\\Icons"), L"文件夹图标已经更改\r\nD:\\Icons");
  EXPECT_EQ(FolderIconRestoredMessage(L"D:\\Icons"), L"文件夹图标已经恢复\r\nD:\\Icons");
}

// Length is judged even when the folder kind is None: 3 + 244 = 247 characters pass, 3 + 245 = 248
// do not.
TEST(FolderAndDriveRulesTest, RefusedPathsSayWhyAndNameThePath) {
  struct Case {
    std::wstring path;
    ProtectedFolder kind;
    const wchar_t* reason;  // nullptr: accepted
  } cases[] = {
      {L"D:\\Icons", ProtectedFolder::None, nullptr},
      {L"C:\\", ProtectedFolder::DriveRoot, L"root folder of a drive"},
      {L"C:\\WINDOWS\\system32", ProtectedFolder::WindowsFolder, L"the Windows folder"},
      {L"C:\\users\\me\\Desktop", ProtectedFolder::SystemFolder, L"Desktop or Documents"},
      {L"D:\\" + std::wstring(244, L'x'), ProtectedFolder::None, nullptr},  // 247 characters
      {L"D:\\" + std::wstring(245, L'x'), ProtectedFolder::None, L"248 characters; at most 247"},
  };
  for (const Case& c : cases) {
    const auto refusal = FolderPathRefusal(c.path, c.kind);
    // This has to stop the test on a mismatch, because an unexpected refusal would otherwise hand
    // the null reason to find below.
    ASSERT_EQ(refusal.has_value(), c.reason != nullptr) << c.path;
    if (!refusal) continue;
    EXPECT_NE(refusal->find(c.reason), std::wstring::npos) << *refusal;
    // The message holds the path already wrapped, so the expected text is wrapped at the same
    // width before searching.
    EXPECT_NE(refusal->find(WrapPath(c.path, kMessagePathLine)), std::wstring::npos) << *refusal;
    EXPECT_NE(refusal->find(L"Nothing was changed."), std::wstring::npos) << *refusal;
  }
  EXPECT_EQ(FailedStepMessage(L"write", L"D:\\I\\desktop.ini", L"Access denied."),
            L"Could not write:\nD:\\I\\desktop.ini\nAccess denied.");
}

TEST(FolderAndDriveRulesTest, DriveIconNamesAndMessages) {
  EXPECT_EQ(DriveIconFileName(L"Local(C)"), L"Local(C).ico");
  EXPECT_EQ(DriveRoot(L'C'), L"C:\\");
  EXPECT_EQ(DriveIconFailedMessage(L"Access is denied."), L"Somthin' is wrong: Access is denied.");
}

// A separator, colon, wildcard, control character or ".." disqualifies a name, while spaces, inner
// dots and Chinese characters are fine.
TEST(FolderAndDriveRulesTest, IconNamesStayInTheDriveRoot) {
  struct Case {
    const wchar_t* name;
    bool plain;
  } cases[] = {
      {L"Local(C)", true},        {L"我的硬盘", true}, {L"a b.c", true}, {L"", false},    {L"..", false},
      {L"..\\Windows\\x", false}, {L"sub/x", false},   {L"C:x", false},  {L"a*b", false}, {L"a\tb", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
}  // namespace quenby::desktop
