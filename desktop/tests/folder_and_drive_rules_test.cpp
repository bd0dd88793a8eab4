#include "desktop/core/folder_and_drive_rules.h"

#include <gtest/gtest.h>

namespace quenby::desktop {
namespace {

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

TEST(FolderAndDriveRulesTest, AutorunNamesTheIconCopy) {
  EXPECT_EQ(AutorunInfText(L"Local(C)"), L"[autorun]\r\nicon=Local(C).ico\r\n");
  EXPECT_EQ(DriveIconFileName(L"Local(C)"), L"Local(C).ico");
  EXPECT_EQ(DriveRoot(L'C'), L"C:\\");
  EXPECT_EQ(DriveIconFailedMessage(L"Access is denied."), L"Somthin' is wrong: Access is denied.");
}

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
