// The folder and drive icon changers on real temporary folders.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>

#include "desktop/tests/test_files.h"
#include "desktop/win/drive_icon.h"
#include "desktop/win/folder_icon.h"
#include "desktop/win/shell_change.h"
#include "platform/testing/test_paths.h"

namespace quenby::desktop {
namespace {

namespace fs = std::filesystem;
using namespace quenby::desktop::testing;

DWORD Restored() { return UnderWine() ? 0 : FILE_ATTRIBUTE_ARCHIVE; }

class FolderIconTest : public ::testing::Test {
 protected:
  FolderIconTest() {
    previous_ = ObserveShellChanges([this](const ShellChange& change) { changes_.push_back(change); });
  }
  ~FolderIconTest() override { ObserveShellChanges(previous_); }

  fs::path MakeFolder(const std::wstring& name) {
    const fs::path folder = temp_ / name;
    fs::create_directory(folder);
    return folder;
  }

  quenby::testing::TempFolder temp_;
  std::vector<ShellChange> changes_;
  ShellChangeObserver previous_;
};

TEST_F(FolderIconTest, ApplyWritesANewDesktopIniAndMakesASystemFolder) {
  const fs::path folder = MakeFolder(L"Icons");
  SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
  const FolderIconOutcome done =
      ApplyFolderIcon(folder.wstring(), {L"C:\\WINDOWS\\system32\\shell32.dll", L" 3", L"My tip"});
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.message, L"文件夹图标已经更改\r\n" + folder.wstring());
  EXPECT_EQ(BytesOf(folder / "desktop.ini"),
            std::string("[.ShellClassInfo]\r\niconfile=C:\\WINDOWS\\system32\\shell32.dll\r\n") +
                (UnderWine() ? "iconindex=3" : "iconindex= 3") + "\r\ninfotip=My tip\r\n");
  EXPECT_EQ(AttributesOf(folder), DWORD{FILE_ATTRIBUTE_SYSTEM});  // no longer hidden or read-only
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].item, folder.wstring());

  const FolderIconOutcome restored = RestoreFolderIcon(folder.wstring());
  EXPECT_TRUE(restored.ok);
  EXPECT_EQ(restored.message, L"文件夹图标已经恢复\r\n" + folder.wstring());
  EXPECT_FALSE(fs::exists(folder / "desktop.ini"));
  EXPECT_EQ(AttributesOf(folder), Restored());

  // A tip with a line break is written as it is; reading the key gives its first line.
  ASSERT_TRUE(ApplyFolderIcon(folder.wstring(), {L"C:\\a.ico", L" 0", L"first\r\nsecond"}).ok);
  EXPECT_NE(BytesOf(folder / "desktop.ini").find("infotip=first\r\nsecond\r\n"), std::string::npos);
  wchar_t tip[64] = {};
  GetPrivateProfileStringW(L".ShellClassInfo", L"infotip", L"", tip, 64, (folder / L"desktop.ini").c_str());
  EXPECT_STREQ(tip, L"first");
}

TEST_F(FolderIconTest, ApplyKeepsOtherSectionsAndReplacesKeysWhereTheyStand) {
  const fs::path folder = MakeFolder(L"Kept");
  WriteBytes(folder / "desktop.ini",
             "[ViewState]\r\nMode=4\r\n[.ShellClassInfo]\r\nConfirmFileOp=0\r\nIconFile=old.ico\r\n"
             "[Other]\r\nx=1\r\n");
  ASSERT_TRUE(ApplyFolderIcon(folder.wstring(), {L"C:\\new.ico", L"-137", L"tip"}).ok);
  EXPECT_EQ(BytesOf(folder / "desktop.ini"),
            "[ViewState]\r\nMode=4\r\n[.ShellClassInfo]\r\nConfirmFileOp=0\r\nIconFile=C:\\new.ico\r\n"
            "iconindex=-137\r\ninfotip=tip\r\n[Other]\r\nx=1\r\n");
}

TEST_F(FolderIconTest, AFolderNamedInChinese) {
  const fs::path folder = MakeFolder(L"我的图标文件夹");
  ASSERT_TRUE(ApplyFolderIcon(folder.wstring(), {L"C:\\a.ico", L" 0", L"tip"}).ok);
  wchar_t read[MAX_PATH] = {};
  GetPrivateProfileStringW(L".ShellClassInfo", L"iconfile", L"", read, MAX_PATH, (folder / L"desktop.ini").c_str());
  EXPECT_STREQ(read, L"C:\\a.ico");
  EXPECT_EQ(AttributesOf(folder), DWORD{FILE_ATTRIBUTE_SYSTEM});
  EXPECT_TRUE(RestoreFolderIcon(folder.wstring()).ok);
  EXPECT_FALSE(fs::exists(folder / L"desktop.ini"));
}

TEST_F(FolderIconTest, RefusalsWriteAndDeleteNothing) {
  const fs::path folder = MakeFolder(L"Refused");
  struct Case {
    std::wstring folder;
    std::wstring iconFile;
    const wchar_t* message;
  } applies[] = {
      {folder.wstring(), L"", L"Select a icon"},
      {L"C:\\", L"C:\\a.ico", L"Select a valied folder"},
      {(folder / L"missing").wstring(), L"C:\\a.ico", L"Select a valied folder"},
  };
  for (const Case& c : applies) {
    const FolderIconOutcome refused = ApplyFolderIcon(c.folder, {c.iconFile, L" 0", L"tip"});
    EXPECT_FALSE(refused.ok) << c.folder;
    EXPECT_EQ(refused.message, c.message) << c.folder;
  }
  EXPECT_FALSE(fs::exists(folder / "desktop.ini"));

  // Restore with an empty box or a text that names no folder deletes nothing.
  WriteBytes(folder / "desktop.ini", "[x]\r\n");
  const std::wstring noFolders[] = {L"", (folder / "desktop.ini").wstring(), (folder / "missing").wstring()};
  for (const std::wstring& text : noFolders) {
    const FolderIconOutcome refused = RestoreFolderIcon(text);
    EXPECT_FALSE(refused.ok) << text;
    EXPECT_EQ(refused.message, L"Select a valied folder") << text;
  }
  EXPECT_TRUE(fs::exists(folder / "desktop.ini"));
  EXPECT_TRUE(changes_.empty());

  // A folder without desktop.ini is still reset.
  fs::remove(folder / "desktop.ini");
  SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_SYSTEM);
  EXPECT_TRUE(RestoreFolderIcon(folder.wstring()).ok);
  EXPECT_EQ(AttributesOf(folder), Restored());
}

// The drive letter that the test set-up maps to an empty folder of the build tree.
std::wstring MappedDriveRoot() { return std::wstring(1, QUENBY_MAPPED_DRIVE) + L":\\"; }

// Wine cannot list a drive root it did not mount itself: the files the tests write are removed by name.
void EmptyMappedDrive() {
  for (const wchar_t* name : {L"Local(C).ico", L"AUTORUN.INF", L"escaped.ico"}) {
    const std::wstring path = MappedDriveRoot() + name;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
  }
}

TEST_F(FolderIconTest, DriveIconGoesIntoTheMappedDrivesRoot) {
  EmptyMappedDrive();
  const std::wstring driveRoot = MappedDriveRoot();
  const fs::path root = driveRoot;
  const fs::path icon = temp_ / "chosen.ico";
  WriteBytes(icon, std::string("\0\0\1\0icon bytes", 14));

  const DriveIconOutcome done = ApplyDriveIcon(driveRoot, L"Local(C)", icon.wstring());
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.message, L"Sucessfully changed!");
  EXPECT_EQ(BytesOf(root / "Local(C).ico"), BytesOf(icon));
  EXPECT_EQ(BytesOf(root / "AUTORUN.INF"), "[autorun]\r\nicon=Local(C).ico\r\n");
  ASSERT_FALSE(changes_.empty());
  EXPECT_EQ(changes_.back().item, driveRoot);

  // A name with a folder part would write outside the root: refused, nothing written.
  const DriveIconOutcome escaped = ApplyDriveIcon(driveRoot, L"..\\escaped", icon.wstring());
  EXPECT_FALSE(escaped.ok);
  EXPECT_TRUE(escaped.message.starts_with(L"Somthin' is wrong: ")) << escaped.message;
  EXPECT_FALSE(fs::exists(root / "escaped.ico"));

  // A name the ANSI code page cannot hold would leave AUTORUN.INF naming a missing file.
  const bool chineseCodePage = GetACP() == 936;
  const DriveIconOutcome chinese = ApplyDriveIcon(driveRoot, L"我的硬盘", icon.wstring());
  EXPECT_EQ(chinese.ok, chineseCodePage) << chinese.message;
  EXPECT_EQ(fs::exists(root / L"我的硬盘.ico"), chineseCodePage);
}

TEST_F(FolderIconTest, DriveIconOnATargetThatCannotBeWrittenShowsTheFailure) {
  const std::wstring readOnlyRoot = std::wstring(1, QUENBY_READ_ONLY_DRIVE) + L":\\";
  const fs::path icon = temp_ / "chosen.ico";
  WriteBytes(icon, "new icon");

  const DriveIconOutcome failed = ApplyDriveIcon(readOnlyRoot, L"Local(C)", icon.wstring());
  EXPECT_FALSE(failed.ok);
  EXPECT_TRUE(failed.message.starts_with(L"Somthin' is wrong: ")) << failed.message;
  EXPECT_GT(failed.message.size(), std::wstring(L"Somthin' is wrong: ").size());
  EXPECT_FALSE(fs::exists(readOnlyRoot + L"Local(C).ico"));
  EXPECT_FALSE(fs::exists(readOnlyRoot + L"AUTORUN.INF"));
  EXPECT_TRUE(changes_.empty());
}

}  // namespace
}  // namespace quenby::desktop
