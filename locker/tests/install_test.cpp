// A full install and uninstall through the real Cloister.exe, on the real
// file system and registry of the test prefix.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "locker/core/install_layout.h"
#include "locker/tests/machine_state.h"
#include "locker/tests/cloister_testing.h"
#include "locker/win/password_store.h"
#include "locker/win/installation.h"
#include "locker/win/pending_removal.h"
#include "locker/win/places.h"
#include "locker/win/registry.h"
#include "platform/core/version.h"
#include "platform/testing/test_paths.h"
#include "platform/win/handles.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {
namespace {

namespace fs = std::filesystem;

// The wide title hides the narrow constant of the same name from the enclosing namespace, because
// the window and registry functions used here take wide text.
const std::wstring kAppTitle = L"Osgood's Vaultkeep";

// The index starts at -1, so an icon that could not be read does not pass for the expected index
// 0.
struct LinkFields {
  std::wstring target;
  std::wstring arguments;
  std::wstring iconFile;
  int iconIndex = -1;
};

// Needs COM to be running on the calling thread. On any failure the fields concerned keep their
// defaults, and the comparisons in the test then report them.
LinkFields ReadShortcut(const std::string& linkFile) {
  LinkFields fields;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(link.put())))) {
    return fields;
  }
  ComPtr<IPersistFile> file = link.As<IPersistFile>();
  if (!file || FAILED(file->Load(Widen(linkFile).c_str(), STGM_READ))) return fields;
  wchar_t text[MAX_PATH * 2] = L"";
  if (SUCCEEDED(link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) fields.target = text;
  // Cleared before the next call, so that text from the previous field cannot be mistaken for this
  // one.
  text[0] = 0;
  if (SUCCEEDED(link->GetArguments(text, MAX_PATH * 2))) fields.arguments = text;
  text[0] = 0;
  if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH * 2, &fields.iconIndex))) fields.iconFile = text;
  return fields;
}

// The empty value name stands for the key's default value. The marker text keeps an absent value
// apart from one that is present but empty.
std::wstring ClassesDefault(const std::string& key) {
  return ReadRegistryValue(HKEY_CLASSES_ROOT, Widen(key), L"").value_or(L"<missing>");
}

// Opens the key instead of reading a value, since a key can exist without a default value, as
// "Lock Folder" does after the install.
bool ClassesKeyExists(const std::wstring& key) {
  RegKey opened;
  return RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, opened.put()) == ERROR_SUCCESS;
}

// Closes a top-level window of any process and waits for that process to end.
bool CloseAndWait(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // The handle is opened before the close message is posted; afterwards the process could be gone
  // and its id no longer usable.
  KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  PostMessageW(window, WM_CLOSE, 0, 0);
  return process && WaitForSingleObject(process.get(), 20000) == WAIT_OBJECT_0;
}

bool SamePath(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

bool WaitsForRestart(const std::string& path) {
  const std::vector<std::wstring> pending = RemovalsAtRestart();
  return std::any_of(pending.begin(), pending.end(), [&](const std::wstring& p) { return SamePath(p, Widen(path)); });
}

// Locks a folder through the installed program, as the shell's verb starts it.
void LockThroughTheVerb(const std::string& program, const fs::path& folder, const std::wstring& password) {
  ChildProcess lock(Widen(program), Quoted(folder));
  HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"}, std::chrono::milliseconds(15000));
  ASSERT_NE(window, nullptr);
  SetText(Controls(window, L"Edit").at(0), password);
  Press(Button(window, L"Lock Folder"));
  ASSERT_TRUE(lock.WaitForExit(20000));
}

// Where the path stands in the system's list of deletions at restart; -1 when not there.
int RestartPosition(const std::string& path) {
  const std::vector<std::wstring> pending = RemovalsAtRestart();
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (SamePath(pending[i], Widen(path))) return static_cast<int>(i);
  }
  return -1;
}

// Installs through the real install window; the installed copy's help window then shows.
void InstallWithPassword(const std::wstring& password) {
  ChildProcess installer(CloisterExe(), L"");
  HWND window = WaitForWindow({.processId = installer.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(window, nullptr);
  Press(Button(window, L"Install Vaultkeep..."));
  HWND setPassword = WaitForWindow({.processId = installer.Id(), .caption = L"Vaultkeep", .filter = [](HWND hwnd) {
                                      return Button(hwnd, L"&Set Password") != nullptr;
                                    }});
  ASSERT_NE(setPassword, nullptr);
  for (HWND box : Controls(setPassword, L"Edit")) SetText(box, password);
  Press(Button(setPassword, L"&Set Password"));
  HWND box =
      WaitForWindow({.processId = installer.Id(), .caption = L"Osgood's Vaultkeep"}, std::chrono::milliseconds(20000));
  ASSERT_NE(box, nullptr);
  Answer(box, IDOK);
  ASSERT_TRUE(installer.WaitForExit(20000));
}

class InstallTest : public ::testing::Test {
 protected:
  ComApartment com_;
  PasswordFileGuard passwordFile_;
  InstallationCleanup cleanup_;
  LockedFolderListCleanup lockedList_;
  quenby::testing::TempFolder temp_;
  const InstallLayout layout_ = CurrentLayout();
};

TEST_F(InstallTest, InstallWritesEverythingAndUninstallUnlocksAndRemovesIt) {
  ASSERT_FALSE(fs::exists(PasswordFile()));
  {
    ChildProcess installer(CloisterExe(), L"");
    HWND window = WaitForWindow({.processId = installer.Id(), .caption = L"Vaultkeep"});
    ASSERT_NE(window, nullptr);
    Press(Button(window, L"Install Vaultkeep..."));
    HWND setPassword = WaitForWindow({.processId = installer.Id(),
                                      .caption = L"Vaultkeep",
                                      .filter = [](HWND hwnd) { return Button(hwnd, L"&Set Password") != nullptr; }},
                                     std::chrono::milliseconds(15000));
    ASSERT_NE(setPassword, nullptr);
    const auto boxes = Controls(setPassword, L"Edit");
    ASSERT_EQ(boxes.size(), 2u);
    HWND setButton = Button(setPassword, L"&Set Password");

    // Both empty, then a missing confirmation: each refused with its own text.
    Press(setButton);
    HWND box = WaitForWindow({.processId = installer.Id(), .caption = L"Quenby Vaultkeep"});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"You should enter a valied password");
    Answer(box, IDOK);
    SetText(boxes[0], L"Key.42");
    Press(setButton);
    box = WaitForWindow({.processId = installer.Id(), .caption = L"Quenby Vaultkeep"});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"Confirm does not match");
    Answer(box, IDOK);
    EXPECT_FALSE(fs::exists(PasswordFile()));

    SetText(boxes[1], L"Key.42");
    Press(setButton);
    box = WaitForWindow({.processId = installer.Id(), .caption = kAppTitle}, std::chrono::milliseconds(20000));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"Osgood's Vaultkeep Installed");
    Answer(box, IDOK);
    EXPECT_TRUE(installer.WaitForExit(20000));
  }
  // The installed copy starts, writes the shell keys and shows the help window.
  HWND help = WaitForWindow({.processId = 0, .caption = L"Quenby Vaultkeeper..."}, std::chrono::milliseconds(20000));
  ASSERT_NE(help, nullptr);
  EXPECT_NE(Button(help, L"Change Password..."), nullptr);
  EXPECT_NE(Button(help, L"Uninstall Vaultkeep"), nullptr);

  EXPECT_EQ(checkpassword(L"KEY.42"), PasswordCheck::Accepted);
  EXPECT_TRUE(fs::is_regular_file(Widen(layout_.installedProgram)));
  EXPECT_TRUE(fs::is_regular_file(Widen(layout_.uninstallerCopy)));
  EXPECT_EQ(fs::file_size(Widen(layout_.installedProgram)), fs::file_size(CloisterExe()));

  struct ExpectedLink {
    const char* name;
    std::string target;
    const wchar_t* arguments;
  };
  const ExpectedLink links[] = {{"Change Password.lnk", layout_.installedProgram, L"setpass"},
                                {"About.lnk", layout_.installedProgram, L"About"},
                                {"Help.lnk", layout_.installedProgram, L""},
                                {"Uninstall.lnk", layout_.uninstallerCopy, L"Uninstall"}};
  for (const ExpectedLink& expected : links) {
    const std::string file = layout_.startMenuFolder + "\\" + expected.name;
    const LinkFields link = ReadShortcut(file);
    EXPECT_EQ(_wcsicmp(link.target.c_str(), Widen(expected.target).c_str()), 0) << expected.name;
    EXPECT_EQ(link.arguments, expected.arguments) << expected.name;
    EXPECT_EQ(_wcsicmp(link.iconFile.c_str(), Widen(expected.target).c_str()), 0) << expected.name;
    EXPECT_EQ(link.iconIndex, 0) << expected.name;
  }

  const std::wstring entry = Widen(UninstallEntryKey());
  EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, entry, L"Displayname"), kAppTitle);
  EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, entry, L"Uninstallstring"),
            L"\"" + Widen(layout_.uninstallerCopy) + L"\" uninstall");
  EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, entry, L"DisplayIcon"), Widen(layout_.installedProgram) + L",0");
  EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, entry, L"DisplayVersion"), L"" QUENBY_VERSION_TEXT);
  EXPECT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, entry, L"Publisher"), L"Quenby");

  const std::wstring command = L"\"" + Widen(layout_.installedProgram) + L"\" \"%1\"";
  EXPECT_EQ(ClassesDefault("clsid\\{21EC2020-3AEA-1069-A2DD-08002B30309D}\\progid"), L"osgood_protected_file");
  EXPECT_EQ(ClassesDefault("osgood_protected_file"), L"Protected Folder");
  // The installed copy wrote the keys last, so the icon is its own.
  EXPECT_EQ(
      _wcsicmp(ClassesDefault("osgood_protected_file\\DefaultIcon").c_str(), Widen(layout_.installedProgram).c_str()),
      0);
  EXPECT_EQ(ClassesDefault("osgood_protected_file\\shell"), L"Unlock");
  EXPECT_EQ(ClassesDefault("osgood_protected_file\\shell\\unlock\\command"), command);
  EXPECT_EQ(ClassesDefault("directory\\shell\\Lock Folder\\command"), command);
  EXPECT_EQ(ReadRegistryValue(HKEY_CLASSES_ROOT, L"directory\\shell\\Lock Folder", L""), std::nullopt);
  ASSERT_TRUE(CloseAndWait(help));

  // A folder locked before uninstalling is named, and unlocked with the password typed there.
  const fs::path folder = temp_ / L"Quarterly Reports 2024";
  fs::create_directories(folder);
  std::ofstream(folder / "note.txt") << "kept";
  LockThroughTheVerb(layout_.installedProgram, folder, L"key.42");
  const fs::path locked = folder.wstring() + L".{21EC2020-3AEA-1069-A2DD-08002B30309D}";
  ASSERT_TRUE(fs::is_directory(locked));

  {
    ChildProcess uninstaller(Widen(layout_.uninstallerCopy), L"uninstall");
    HWND question = WaitForWindow({.processId = uninstaller.Id(), .caption = L"Uninstall", .filter = IsMessageBox},
                                  std::chrono::milliseconds(15000));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageText(question), L"Are  you sure you want to Uninstall Osgood's Vaultkeep");
    Answer(question, IDYES);
    HWND window = WaitForWindow(
        {.processId = uninstaller.Id(), .caption = L"Uninstall", .filter = [](HWND h) { return !IsMessageBox(h); }},
        std::chrono::milliseconds(15000));
    ASSERT_NE(window, nullptr);
    HWND password = Controls(window, L"Edit").at(0);
    SetText(password, L"wrong");
    Press(Button(window, L"Uninstall"));
    HWND box = WaitForWindow({.processId = uninstaller.Id(), .caption = kAppTitle}, std::chrono::milliseconds(20000));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"Invalied password ");
    Answer(box, IDOK);
    EXPECT_TRUE(fs::exists(PasswordFile()));

    SetText(password, L"key.42");
    Press(Button(window, L"Uninstall"));
    box = WaitForWindow({.processId = uninstaller.Id(), .caption = L"Uninstall", .filter = IsMessageBox},
                        std::chrono::milliseconds(20000));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(MessageText(box).starts_with(L"This folder is still locked:\n\n")) << Narrow(MessageText(box));
    EXPECT_NE(MessageText(box).find(L"Quarterly Reports 2024.{21EC"), std::wstring::npos);
    Answer(box, IDYES);
    box = WaitForWindow({.processId = uninstaller.Id(), .caption = L"Uninstall", .filter = IsMessageBox},
                        std::chrono::milliseconds(20000));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"Osgood's Vaultkeep Uninstalled");
    Answer(box, IDOK);
    EXPECT_TRUE(uninstaller.WaitForExit(20000));
  }
  EXPECT_FALSE(fs::exists(PasswordFile()));
  EXPECT_FALSE(fs::exists(Widen(layout_.installedProgram)));
  EXPECT_FALSE(fs::exists(Widen(layout_.installFolder)));
  EXPECT_FALSE(fs::exists(Widen(layout_.startMenuFolder)));
  EXPECT_FALSE(ReadRegistryValue(HKEY_LOCAL_MACHINE, entry, L"Displayname").has_value());
  EXPECT_FALSE(ClassesKeyExists(L"clsid\\{21EC2020-3AEA-1069-A2DD-08002B30309D}\\progid"));
  EXPECT_FALSE(ClassesKeyExists(L"osgood_protected_file"));
  EXPECT_FALSE(ClassesKeyExists(L"directory\\shell\\Lock Folder"));
  EXPECT_FALSE(fs::exists(Widen(layout_.vendorFolder)));
  EXPECT_EQ(ReadAll(folder / "note.txt"), "kept");
  EXPECT_FALSE(fs::exists(locked));
  // The uninstaller copy was the running program: the system deletes it at its next restart.
  EXPECT_TRUE(WaitsForRestart(layout_.uninstallerCopy));
  EXPECT_FALSE(WaitsForRestart(layout_.installedProgram)) << "deleted at once, it was not running";

  // Installing again before that restart keeps the new copy.
  InstallFilesAndEntries(layout_);
  EXPECT_FALSE(WaitsForRestart(layout_.uninstallerCopy));
  EXPECT_TRUE(fs::is_regular_file(Widen(layout_.uninstallerCopy)));
}

// The help window runs the installed program itself: uninstalling from it
// removes everything else now and leaves that copy, and then its folders, to
// the system's next restart, in that order.
TEST_F(InstallTest, UninstallFromTheHelpWindowLeavesTheRunningCopyForTheRestart) {
  InstallWithPassword(L"pw");
  HWND help = WaitForWindow({.processId = 0, .caption = L"Quenby Vaultkeeper..."}, std::chrono::milliseconds(20000));
  ASSERT_NE(help, nullptr);
  DWORD processId = 0;
  GetWindowThreadProcessId(help, &processId);
  Press(Button(help, L"Uninstall Vaultkeep"));
  HWND window = WaitForWindow(
      {.processId = processId, .caption = L"Uninstall", .filter = [](HWND h) { return !IsMessageBox(h); }});
  ASSERT_NE(window, nullptr);
  SetText(Controls(window, L"Edit").at(0), L"PW");
  Press(Button(window, L"Uninstall"));
  HWND box = WaitForWindow({.processId = processId, .caption = L"Uninstall", .filter = IsMessageBox},
                           std::chrono::milliseconds(20000));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageText(box), L"Osgood's Vaultkeep Uninstalled");
  Answer(box, IDOK);
  KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  EXPECT_TRUE(!process || WaitForSingleObject(process.get(), 20000) == WAIT_OBJECT_0);

  EXPECT_FALSE(fs::exists(PasswordFile()));
  EXPECT_FALSE(fs::exists(Widen(layout_.uninstallerCopy)));
  EXPECT_EQ(RestartPosition(layout_.uninstallerCopy), -1) << "not running: deleted at once";
  const int program = RestartPosition(layout_.installedProgram);
  const int installFolder = RestartPosition(layout_.installFolder);
  const int vendorFolder = RestartPosition(layout_.vendorFolder);
  EXPECT_GE(program, 0);
  EXPECT_GT(installFolder, program);
  EXPECT_GT(vendorFolder, installFolder);
}

}  // namespace
}  // namespace quenby::locker::testing
