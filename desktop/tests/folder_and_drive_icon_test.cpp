// The folder and drive icon changers on real temporary folders.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop/tests/test_files.h"
#include "desktop/win/drive_icon.h"
#include "desktop/win/folder_icon.h"
#include "desktop/win/shell_change.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::desktop {
namespace {

namespace fs = std::filesystem;
using namespace quenby::desktop::testing;

// Attributes of the user's own that Wine keeps on folders too (it keeps no read-only there).
constexpr DWORD kUsersOwn = FILE_ATTRIBUTE_HIDDEN;

// Builds the expected bytes of a UTF-16 little-endian file: the mark FF FE, then the low byte of
// each unit before the high one. The character 我, U+6211, becomes 11 62.
std::string Utf16File(const std::wstring& text) {
  std::string bytes("\xFF\xFE", 2);
  for (const wchar_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

// Reads through Windows' own profile functions, so the tests see the value as another program
// would. A missing key gives an empty text, and a value longer than MAX_PATH - 1 characters is
// cut.
std::wstring ProfileValue(const fs::path& ini, const wchar_t* key) {
  wchar_t value[MAX_PATH] = {};
  GetPrivateProfileStringW(L".ShellClassInfo", key, L"", value, MAX_PATH, ini.c_str());
  return value;
}

// Records the shell changes reported while a test runs, so that tests can check both that a change
// was announced and that a refusal announced none.
class FolderIconTest : public ::testing::Test {
 protected:
  FolderIconTest() {
    previous_ = ObserveShellChanges([this](const ShellChange& change) { changes_.push_back(change); });
  }
  // The observer holds `this`, so the previous one is put back before changes_ is destroyed.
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

TEST_F(FolderIconTest, ANewDesktopIniIsUtf16AndRestoreGivesTheFolderBack) {
  const fs::path folder = MakeFolder(L"我的图标文件夹");
  SetFileAttributesW(folder.c_str(), kUsersOwn);
  const std::wstring icon = L"C:\\图标\\图.ico";
  const FolderIconOutcome done = ApplyFolderIcon(folder.wstring(), {icon, L" 3", L"我的照片\r\n第二行"});
  EXPECT_TRUE(done.ok) << done.message;
  EXPECT_EQ(done.message, L"文件夹图标已经更改\r\n" + folder.wstring());
  const std::string bytes = BytesOf(folder / "desktop.ini");
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << "UTF-16, as the shell writes it";
  EXPECT_EQ(bytes.find(Utf16File(L"[.ShellClassInfo]\r\niconfile=" + icon +
                                 L"\r\niconindex= 3\r\ninfotip=我的照片 第二行\r\n")),
            0u);
  EXPECT_EQ(ProfileValue(folder / "desktop.ini", L"iconfile"), icon);
  EXPECT_EQ(ProfileValue(folder / "desktop.ini", L"IconResource"), icon + L",3");
  EXPECT_EQ(ProfileValue(folder / "desktop.ini", L"infotip"), L"我的照片 第二行") << "the tip stays one line";
  EXPECT_EQ(AttributesOf(folder), kUsersOwn | FILE_ATTRIBUTE_SYSTEM) << "the user's attributes stay";
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].item, folder.wstring());

  const FolderIconOutcome restored = RestoreFolderIcon(folder.wstring());
  EXPECT_TRUE(restored.ok) << restored.message;
  EXPECT_EQ(restored.message, L"文件夹图标已经恢复\r\n" + folder.wstring());
  EXPECT_FALSE(fs::exists(folder / "desktop.ini"));
  EXPECT_EQ(AttributesOf(folder), kUsersOwn);
}

// desktop.ini files the shell and users write, ANSI and UTF-16: every byte,
// the file's and the folder's attributes come back.
TEST_F(FolderIconTest, RestoreGivesBackEveryByteAndAttribute) {
  const std::string ansi =
      "; Folder settings\r\n[.ShellClassInfo]\r\nLocalizedResourceName=@%SystemRoot%\\system32\\shell32.dll,-21770\r\n"
      "ConfirmFileOp=0\r\nIconFile=D:\\old.ico\r\n\r\n[ViewState]\r\nMode=\r\nVid=\r\nFolderType=Pictures\r\n"
      "[LocalizedFileNames]\r\nreport.doc=@report.dll,-1";
  struct Case {
    const wchar_t* name;
    std::string bytes;
    DWORD folderAttributes;
  } cases[] = {
      {L"Ansi", ansi, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY},
      {L"Utf16", Utf16File(L"[.ShellClassInfo]\r\nLocalizedResourceName=我的文档\r\n[ViewState]\r\nMode=4\r\n"),
       FILE_ATTRIBUTE_SYSTEM},
      {L"OtherSectionsOnly", "[ViewState]\nMode=4\n", FILE_ATTRIBUTE_HIDDEN},
      // As Explorer's Customize tab writes them: the shell reads IconResource first.
      {L"ExplorerUtf16",
       Utf16File(L"\r\n[.ShellClassInfo]\r\nIconResource=C:\\WINDOWS\\System32\\SHELL32.dll,4\r\n[ViewState]\r\n"
                 L"Mode=\r\nVid=\r\nFolderType=Generic\r\n"),
       FILE_ATTRIBUTE_READONLY},
      {L"ExplorerAnsi",
       "\r\n[.ShellClassInfo]\r\nIconResource=%SystemRoot%\\System32\\imageres.dll,-3\r\nInfoTip=old\r\n"
       "[ViewState]\r\nMode=\r\nVid=\r\nFolderType=Pictures\r\n",
       FILE_ATTRIBUTE_READONLY},
  };
  for (const Case& c : cases) {
    const fs::path folder = MakeFolder(c.name);
    const fs::path ini = folder / "desktop.ini";
    WriteBytes(ini, c.bytes);
    SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesW(folder.c_str(), c.folderAttributes);
    const DWORD iniAttributes = AttributesOf(ini);
    const DWORD folderAttributes = AttributesOf(folder);

    ASSERT_TRUE(ApplyFolderIcon(folder.wstring(), {L"C:\\new.ico", L"-137", L"tip"}).ok) << c.name;
    EXPECT_EQ(ProfileValue(ini, L"iconfile"), L"C:\\new.ico") << c.name;
    EXPECT_EQ(ProfileValue(ini, L"iconindex"), L"-137") << c.name;
    EXPECT_EQ(ProfileValue(ini, L"IconResource"), L"C:\\new.ico,-137") << c.name;
    EXPECT_EQ(AttributesOf(ini), iniAttributes) << c.name;
    EXPECT_EQ(AttributesOf(folder), folderAttributes | FILE_ATTRIBUTE_SYSTEM) << c.name;
    ASSERT_TRUE(ApplyFolderIcon(folder.wstring(), {L"C:\\newer.ico", L" 1", L"tip 2"}).ok) << c.name;

    const FolderIconOutcome restored = RestoreFolderIcon(folder.wstring());
    EXPECT_TRUE(restored.ok) << restored.message;
    EXPECT_EQ(BytesOf(ini), c.bytes) << c.name;
    EXPECT_EQ(AttributesOf(ini), iniAttributes) << c.name;
    EXPECT_EQ(AttributesOf(folder), folderAttributes) << c.name;
  }
}

TEST_F(FolderIconTest, TextAnAnsiFileCannotHoldIsRefusedNotWrittenAsQuestionMarks) {
  const fs::path folder = MakeFolder(L"Ansi");
  const std::string bytes = "[ViewState]\r\nMode=4\r\n";
  WriteBytes(folder / "desktop.ini", bytes);
  // Code page 936 is simplified Chinese and can hold this tip, so there the apply is expected to
  // succeed. The result depends on the machine's ANSI code page.
  const bool chineseCodePage = GetACP() == 936;
  const FolderIconOutcome done = ApplyFolderIcon(folder.wstring(), {L"C:\\a.ico", L" 0", L"请在这里输入"});
  EXPECT_EQ(done.ok, chineseCodePage) << done.message;
  // The checks that follow are about a refusal, which does not happen on a Chinese code page.
  if (chineseCodePage) return;
  EXPECT_TRUE(done.refused);
  EXPECT_NE(done.message.find((folder / "desktop.ini").wstring()), std::wstring::npos) << done.message;
  // The refusal must come before any write: the file keeps its bytes and the folder does not gain
  // the system attribute.
  EXPECT_EQ(BytesOf(folder / "desktop.ini"), bytes);
  EXPECT_EQ(AttributesOf(folder) & FILE_ATTRIBUTE_SYSTEM, 0u);
}

TEST_F(FolderIconTest, ATypedPathIsResolvedFirst) {
  const fs::path folder = MakeFolder(L"Typed");
  // An existing folder typed with a trailing space, a dot and a "..".
  const std::wstring typed = (folder / L"sub").wstring() + L"\\..\\. ";
  // The part "sub" does not exist and need not: "sub\.." cancels out when the path is resolved as
  // text. The message then shows the resolved folder, not the typed one.
  const FolderIconOutcome done = ApplyFolderIcon(typed, {L"C:\\a.ico", L" 0", L"tip"});
  EXPECT_TRUE(done.ok) << done.message;
  EXPECT_EQ(done.message, L"文件夹图标已经更改\r\n" + folder.wstring());
  EXPECT_TRUE(fs::exists(folder / "desktop.ini"));
  // Restore has to resolve its path in the same way, here with a trailing space, or it would miss
  // the folder that apply changed.
  EXPECT_TRUE(RestoreFolderIcon(folder.wstring() + L" ").ok);
  EXPECT_FALSE(fs::exists(folder / "desktop.ini"));
}

// What may never be changed, and texts that name no folder: nothing is
// written or deleted, and the message names the path.
TEST_F(FolderIconTest, RefusedPaths) {
  // This folder has a desktop.ini and attributes of its own, so a long path cut off at the wrong
  // place would leave a trace that the checks at the end find.
  const fs::path ancestor = MakeFolder(L"Ancestor");
  WriteBytes(ancestor / "desktop.ini", "[ViewState]\r\nMode=4\r\n");
  SetFileAttributesW(ancestor.c_str(), FILE_ATTRIBUTE_HIDDEN);
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  // The drive of the Windows folder with its colon, such as "C:", as Windows need not be installed
  // on C:.
  const std::wstring drive = std::wstring(windows).substr(0, 2);
  wchar_t profile[MAX_PATH] = {};
  GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
  wchar_t programFiles[MAX_PATH] = {};
  GetEnvironmentVariableW(L"ProgramFiles", programFiles, MAX_PATH);
  // 300 characters whose first 260 name the ancestor (and more of its name).
  std::wstring tooLong = ancestor.wstring() + L"\\";
  // Pads the path to exactly 300 characters: a folder path of 60 characters with its backslash
  // gets 240 times "x".
  tooLong += std::wstring(300 - tooLong.size(), L'x');

  struct Case {
    std::wstring typed;
    const wchar_t* says;  // part of the message
  } cases[] = {
      {L"", L"Select a valied folder"},
      {L"C:\\", L"Select a valied folder"},
      {drive + L"\\.", L"root folder of a drive"},
      {drive + L"\\Windows\\..", L"root folder of a drive"},
      {drive + L"\\ ", L"root folder of a drive"},
      {L"\\\\?\\" + drive + L"\\", L"root folder of a drive"},
      {windows, L"the Windows folder"},
      {std::wstring(windows) + L"\\system32\\.", L"the Windows folder"},
      {std::wstring(windows) + L".", L"the Windows folder"},
      {programFiles, L"Windows or a user's profile needs"},
      {profile, L"Windows or a user's profile needs"},
      {tooLong, L"too long"},
      {(ancestor / "missing").wstring(), L"find the folder"},
      {(ancestor / "desktop.ini").wstring(), L"use"},
  };
  // The root may already have a desktop.ini of its own, so its state is noted here and compared
  // afterwards instead of being expected to be absent.
  const std::wstring rootIni = drive + L"\\desktop.ini";
  const bool rootIniBefore = fs::exists(rootIni);
  const DWORD rootAttributes = GetFileAttributesW((drive + L"\\").c_str());
  for (const Case& c : cases) {
    // Apply and restore must refuse the same paths. Both calls are made, in this order, before the
    // loop body looks at either outcome.
    for (const FolderIconOutcome& refused :
         {ApplyFolderIcon(c.typed, {L"C:\\a.ico", L" 0", L"tip"}), RestoreFolderIcon(c.typed)}) {
      EXPECT_FALSE(refused.ok) << Narrow(c.typed);
      EXPECT_TRUE(refused.refused) << Narrow(c.typed);
      EXPECT_NE(refused.message.find(c.says), std::wstring::npos) << Narrow(refused.message);
    }
  }
  // The folder itself is valid here, so the empty icon file is what gets refused; an index and a
  // tip alone are not enough.
  EXPECT_EQ(ApplyFolderIcon(ancestor.wstring(), {L"", L" 0", L"tip"}).message, L"Select a icon");
  EXPECT_EQ(fs::exists(rootIni), rootIniBefore);
  EXPECT_EQ(GetFileAttributesW((drive + L"\\").c_str()), rootAttributes);
  EXPECT_EQ(BytesOf(ancestor / "desktop.ini"), "[ViewState]\r\nMode=4\r\n");
  // Hidden alone: neither the system attribute nor anything else was added to the folder.
  EXPECT_EQ(AttributesOf(ancestor), DWORD{FILE_ATTRIBUTE_HIDDEN});
  // Covers all the calls above: the shell is not told of a change when nothing was changed.
  EXPECT_TRUE(changes_.empty());
}

TEST_F(FolderIconTest, FailuresNameTheFileAndTheSystemsReason) {
  const fs::path folder = MakeFolder(L"ReadOnlyIni");
  WriteBytes(folder / "desktop.ini", "[ViewState]\r\nMode=4\r\n");
  // A read-only desktop.ini is not replaced behind the user's back.
  SetFileAttributesW((folder / "desktop.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  const FolderIconOutcome failed = ApplyFolderIcon(folder.wstring(), {L"C:\\a.ico", L" 0", L"tip"});
  // Made writable again before the checks, as a read-only file could not be deleted with the
  // temporary folder.
  SetFileAttributesW((folder / "desktop.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(failed.ok);
  const std::wstring named = L"Could not write:\n" + (folder / "desktop.ini").wstring() + L"\n";
  // rfind with start position 0 can match only at the beginning, so this tests that the message
  // starts with the text and the file's path.
  EXPECT_EQ(failed.message.rfind(named, 0), 0u) << Narrow(failed.message);
  // The margin of 3 characters keeps a stray line end or punctuation from counting as a reason.
  EXPECT_GT(failed.message.size(), named.size() + 3) << "with the system's reason";
  EXPECT_EQ(BytesOf(folder / "desktop.ini"), "[ViewState]\r\nMode=4\r\n");
}

// Stands in for the replace question where no icon file is in the way. Being called at all fails
// the test, and the answer false keeps the existing file.
bool NeverAsked(const std::wstring& existing) {
  ADD_FAILURE() << "asked about " << Narrow(existing);
  return false;
}

// The drive letter that the test set-up maps to an empty folder of the build tree.
std::wstring MappedDriveRoot() { return std::wstring(1, QUENBY_MAPPED_DRIVE) + L":\\"; }

// Wine cannot list a drive root it did not mount itself: the files the tests write are removed by name.
void EmptyMappedDrive() {
  // The list also has the names that tests expect to be refused, so that a file from a failed run
  // does not upset the next one.
  for (const wchar_t* name : {L"Local(C).ico", L"AUTORUN.INF", L"escaped.ico", L"我的硬盘.ico"}) {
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
  // The length is given because the bytes contain zeros, at which a plain literal would end: 4
  // bytes in front and 10 of "icon bytes" make 14.
  WriteBytes(icon, std::string("\0\0\1\0icon bytes", 14));

  // The name is passed without an extension; ".ico" is added both to the file and to the line in
  // AUTORUN.INF.
  const DriveIconOutcome done = ApplyDriveIcon(driveRoot, L"Local(C)", icon.wstring(), NeverAsked);
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.message, L"Sucessfully changed!");
  EXPECT_EQ(BytesOf(root / "Local(C).ico"), BytesOf(icon));
  EXPECT_EQ(BytesOf(root / "AUTORUN.INF"), "[autorun]\r\nicon=Local(C).ico\r\n");
  ASSERT_FALSE(changes_.empty());
  // The last change is compared because the number of reported changes is left open here.
  EXPECT_EQ(changes_.back().item, driveRoot);

  // A name with a folder part would write outside the root: refused, nothing written.
  const DriveIconOutcome escaped = ApplyDriveIcon(driveRoot, L"..\\escaped", icon.wstring(), NeverAsked);
  EXPECT_FALSE(escaped.ok);
  EXPECT_TRUE(escaped.message.starts_with(L"Somthin' is wrong: ")) << escaped.message;
  // In a drive's root ".." leads back to the root, so this is where the escaped name would have
  // landed.
  EXPECT_FALSE(fs::exists(root / "escaped.ico"));

  // A name the ANSI code page cannot hold would leave AUTORUN.INF naming a missing file.
  const bool chineseCodePage = GetACP() == 936;
  const DriveIconOutcome chinese = ApplyDriveIcon(driveRoot, L"我的硬盘", icon.wstring(), NeverAsked);
  // As with the folder's tip, the outcome follows the code page: on 936 the name can be written
  // and the icon file appears, elsewhere neither happens.
  EXPECT_EQ(chinese.ok, chineseCodePage) << chinese.message;
  EXPECT_EQ(fs::exists(root / L"我的硬盘.ico"), chineseCodePage);
}

TEST_F(FolderIconTest, DriveIconChangesOnlyTheIconOfAnExistingAutorunInf) {
  EmptyMappedDrive();
  const fs::path root = MappedDriveRoot();
  const fs::path icon = temp_ / "chosen.ico";
  WriteBytes(icon, "new icon");
  // The section is spelled [AutoRun], and the old icon line stands between lines that belong to
  // others. All of them have to survive the change.
  const std::string before =
      "; Made by the drive's maker\r\n[AutoRun]\r\nopen=setup.exe\r\nicon=setup.exe,0\r\nlabel=Data\r\n"
      "action=Install Data\r\n\r\n[Content]\r\nMusicFiles=false\r\n[DeviceInstall]\r\nDriverPath=drivers\r\n";
  WriteBytes(root / "AUTORUN.INF", before);
  WriteBytes(root / "Local(C).ico", "the user's own icon");

  // The user keeps the existing icon file: nothing changes, nothing to show.
  std::vector<std::wstring> asked;
  // Makes a question callback with a fixed answer that also notes the path it was asked about. It
  // holds `asked` by reference, so the list has to outlive the callbacks.
  const auto answer = [&asked](bool replace) {
    return [&asked, replace](const std::wstring& existing) {
      asked.push_back(existing);
      return replace;
    };
  };
  const DriveIconOutcome kept = ApplyDriveIcon(root.wstring(), L"Local(C)", icon.wstring(), answer(false));
  EXPECT_FALSE(kept.ok);
  // Not ok with an empty message is how a "no" from the user differs from a failure, which has a
  // text to show.
  EXPECT_TRUE(kept.message.empty());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (root / "Local(C).ico").wstring());
  EXPECT_EQ(BytesOf(root / "Local(C).ico"), "the user's own icon");
  // The question comes before any write, so a "no" leaves AUTORUN.INF as it was too.
  EXPECT_EQ(BytesOf(root / "AUTORUN.INF"), before);

  const DriveIconOutcome done = ApplyDriveIcon(root.wstring(), L"Local(C)", icon.wstring(), answer(true));
  EXPECT_TRUE(done.ok) << Narrow(done.message);
  EXPECT_EQ(BytesOf(root / "Local(C).ico"), "new icon");
  std::string after = before;
  // The old line "icon=setup.exe,0" has 5 + 9 + 2 = 16 characters. The new one takes its place in
  // the same position, with the section's spelling and the other lines unchanged.
  after.replace(after.find("icon=setup.exe,0"), 16, "icon=Local(C).ico");
  EXPECT_EQ(BytesOf(root / "AUTORUN.INF"), after);

  // Without an [autorun] section, one is added after the other lines.
  WriteBytes(root / "AUTORUN.INF", "[Content]\r\nMusicFiles=false\r\n");
  // The icon file from the apply above is still in the root, so the question comes up again and
  // needs a yes.
  ASSERT_TRUE(ApplyDriveIcon(root.wstring(), L"Local(C)", icon.wstring(), answer(true)).ok);
  EXPECT_EQ(BytesOf(root / "AUTORUN.INF"), "[Content]\r\nMusicFiles=false\r\n[autorun]\r\nicon=Local(C).ico\r\n");
  EmptyMappedDrive();
}

TEST_F(FolderIconTest, DriveIconOnATargetThatCannotBeWrittenShowsTheFailure) {
  const std::wstring readOnlyRoot = std::wstring(1, QUENBY_READ_ONLY_DRIVE) + L":\\";
  const fs::path icon = temp_ / "chosen.ico";
  WriteBytes(icon, "new icon");

  // No icon file exists on this drive, so the failure must come from the writing itself and not
  // from a declined question.
  const DriveIconOutcome failed = ApplyDriveIcon(readOnlyRoot, L"Local(C)", icon.wstring(), NeverAsked);
  EXPECT_FALSE(failed.ok);
  EXPECT_TRUE(failed.message.starts_with(L"Somthin' is wrong: ")) << failed.message;
  // Something must follow the fixed prefix, so that the user learns more than that it failed.
  EXPECT_GT(failed.message.size(), std::wstring(L"Somthin' is wrong: ").size());
  EXPECT_FALSE(fs::exists(readOnlyRoot + L"Local(C).ico"));
  EXPECT_FALSE(fs::exists(readOnlyRoot + L"AUTORUN.INF"));
  // A failed write must not announce a change to the shell either.
  EXPECT_TRUE(changes_.empty());
}

}  // namespace
}  // namespace quenby::desktop
