#include "desktop/core/folder_icon_ini.h"

#include <gtest/gtest.h>

namespace quenby::desktop {
namespace {

// The space in " 3" belongs to the value and must survive writing and reading.
const FolderIconKeys kPicked{L"C:\\WINDOWS\\system32\\shell32.dll", L" 3", L"我的照片"};

// Files the shell and users write: apply then restore must give back every byte.
TEST(FolderIconIniTest, RestoreGivesBackTheFileAsItWasBeforeTheFirstApply) {
  const wchar_t* const files[] = {
      L"[.ShellClassInfo]\r\nLocalizedResourceName=@%SystemRoot%\\system32\\shell32.dll,-21770\r\n"
      L"ConfirmFileOp=0\r\n\r\n[ViewState]\r\nMode=\r\nVid=\r\n",
      L"; Written by hand\r\n[LocalizedFileNames]\r\nreport.doc=@report.dll,-1\r\n",
      L"[.ShellClassInfo]\r\nIconFile=D:\\old.ico\r\nIconIndex=2\r\nInfoTip=old tip\r\n",
      L"[.ShellClassInfo]\nInfoTip = spaced\n[ViewState]\nFolderType=Pictures",  // LF, no final break
      // As Explorer's Customize tab writes it.
      L"\r\n[.ShellClassInfo]\r\nIconResource=C:\\WINDOWS\\System32\\SHELL32.dll,4\r\n[ViewState]\r\nMode=\r\n"
      L"Vid=\r\nFolderType=Generic\r\n",
      L"[.ShellClassInfo]\r\nIconResource=C:\\old.dll,-2",
      L"",
  };
  for (const wchar_t* before : files) {
    IniDocument ini = IniDocument::Parse(before);
    ApplyFolderIconKeys(ini, kPicked, {0x11, true});
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"iconfile"), kPicked.iconFile) << before;
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"iconindex"), L" 3") << before;
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"infotip"), L"我的照片") << before;
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"IconResource"), kPicked.iconFile + L",3") << before;
    // A second apply changes the keys again but keeps the first record.
    ApplyFolderIconKeys(ini, {L"E:\\b.ico", L" 0", L"tip"}, {0x4, true});
    const FolderIconRestore restore = RestoreFolderIconKeys(ini);
    EXPECT_EQ(ini.Text(), before);
    EXPECT_EQ(restore.attributes, 0x11u) << before;
    EXPECT_FALSE(restore.deleteFile) << "the file was there before: " << before;
  }
}

TEST(FolderIconIniTest, ANewFileIsTheThreeKeysAndGoesAgainOnRestore) {
  IniDocument ini = IniDocument::Parse(L"");
  ApplyFolderIconKeys(ini, kPicked, {0x10, false});
  const std::wstring text = ini.Text();
  EXPECT_EQ(text.substr(0, text.find(L"[Tessera")),
            L"[.ShellClassInfo]\r\niconfile=C:\\WINDOWS\\system32\\shell32.dll\r\niconindex= 3\r\ninfotip=我的照片\r\n"
            L"IconResource=C:\\WINDOWS\\system32\\shell32.dll,3\r\n");
  const FolderIconRestore restore = RestoreFolderIconKeys(ini);
  EXPECT_TRUE(restore.deleteFile);
  EXPECT_EQ(restore.attributes, 0x10u);
}

TEST(FolderIconIniTest, WhatTheUserAddedAfterApplyStays) {
  IniDocument ini = IniDocument::Parse(L"");
  ApplyFolderIconKeys(ini, kPicked, {0x10, false});
  // This key is not one of the three, so restore must keep the file even though the record says
  // there was none before.
  ini.Set(L".ShellClassInfo", L"ConfirmFileOp", L"0");
  const FolderIconRestore restore = RestoreFolderIconKeys(ini);
  EXPECT_FALSE(restore.deleteFile);
  EXPECT_EQ(ini.Text(), L"[.ShellClassInfo]\r\nConfirmFileOp=0\r\n");
}

// With no record, the earlier values and attributes are unknown: restore drops the three keys,
// reports no attributes, and asks for deletion only if nothing else is left.
TEST(FolderIconIniTest, WithoutARecordOnlyTheToolsKeysGo) {
  IniDocument kept = IniDocument::Parse(L"[.ShellClassInfo]\r\niconfile=a.ico\r\nLocalizedResourceName=@x,-1\r\n");
  FolderIconRestore restore = RestoreFolderIconKeys(kept);
  EXPECT_EQ(kept.Text(), L"[.ShellClassInfo]\r\nLocalizedResourceName=@x,-1\r\n");
  EXPECT_FALSE(restore.deleteFile);
  EXPECT_EQ(restore.attributes, std::nullopt);
  IniDocument onlyOurs = IniDocument::Parse(L"[.ShellClassInfo]\r\niconfile=a.ico\r\niconindex= 0\r\ninfotip=t\r\n");
  EXPECT_TRUE(RestoreFolderIconKeys(onlyOurs).deleteFile);
}

// An empty tip box writes no tip: the folder's own tip, if any, stays.
TEST(FolderIconIniTest, AnEmptyTipWritesNoTip) {
  for (const wchar_t* before : {L"", L"[.ShellClassInfo]\r\nInfoTip=the user's\r\n"}) {
    IniDocument ini = IniDocument::Parse(before);
    ApplyFolderIconKeys(ini, {L"C:\\a.ico", L" 0", L""}, {0x10, *before != L'\0'});
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"infotip"),
              *before ? std::optional<std::wstring>(L"the user's") : std::nullopt);
    RestoreFolderIconKeys(ini);
    EXPECT_EQ(ini.Text(), before);
  }
}

TEST(FolderIconIniTest, IconResourceHoldsTheIndexAsANumber) {
  struct Case {
    const wchar_t* indexText;
    const wchar_t* value;
  } cases[] = {{L" 3", L"C:\\a b.dll,3"}, {L"-137", L"C:\\a b.dll,-137"}, {L"", L"C:\\a b.dll,0"}};
  for (const Case& c : cases) EXPECT_EQ(IconResourceValue({L"C:\\a b.dll", c.indexText, L""}), c.value);
}

TEST(FolderIconIniTest, ATipIsOneLine) {
  // A "\r\n" pair becomes one space, not two, and a lone "\r" or "\n" counts as a break too.
  EXPECT_EQ(OneLine(L"first\r\nsecond\nthird\rfourth"), L"first second third fourth");
  EXPECT_EQ(OneLine(L"plain"), L"plain");
}

}  // namespace
}  // namespace quenby::desktop
