/*
 * Exercises the round trip of the icon keys in a folder's ini text: apply writes three keys plus a
 * record of what stood there before, and restore uses that record to undo it. The record also
 * carries the folder's attributes and whether the file existed, which restore hands back so the
 * caller can reset the folder and delete the file if needed. Everything works on an in-memory
 * IniDocument, so no disk is touched.
 */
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
      L"",
  };
  // The last row is a file that exists but is empty: restore must leave it empty and not ask for
  // deletion.
  for (const wchar_t* before : files) {
    IniDocument ini = IniDocument::Parse(before);
    ApplyFolderIconKeys(ini, kPicked, {0x11, true});
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"iconfile"), kPicked.iconFile) << before;
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"iconindex"), L" 3") << before;
    EXPECT_EQ(ini.Value(L".ShellClassInfo", L"infotip"), L"我的照片") << before;
    // A second apply changes the keys again but keeps the first record.
    ApplyFolderIconKeys(ini, {L"E:\\b.ico", L" 0", L"tip"}, {0x4, true});
    // The attributes expected below are 0x11 from the first apply, not 0x4 from the second, since
    // only the first saw the untouched folder.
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
  // Cuts the text where the record's section starts, so this check doesn't depend on how the
  // record is laid out.
  EXPECT_EQ(text.substr(0, text.find(L"[Tessera")),
            L"[.ShellClassInfo]\r\niconfile=C:\\WINDOWS\\system32\\shell32.dll\r\niconindex= 3\r\ninfotip=我的照片\r\n");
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

TEST(FolderIconIniTest, ATipIsOneLine) {
  // A "\r\n" pair becomes one space, not two, and a lone "\r" or "\n" counts as a break too.
  EXPECT_EQ(OneLine(L"first\r\nsecond\nthird\rfourth"), L"first second third fourth");
  EXPECT_EQ(OneLine(L"plain"), L"plain");
}

}  // namespace
}  // namespace quenby::desktop
