// The real Cloister.exe started with command lines exactly as the shell's
// verbs pass them: every start that must be refused is refused before the
// password with a message, and leaves the folder or file as it was.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <knownfolders.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "locker/core/command_line.h"
#include "locker/tests/machine_state.h"
#include "locker/tests/cloister_testing.h"
#include "locker/win/password_store.h"
#include "locker/win/single_instance.h"
#include "platform/testing/test_paths.h"
#include "platform/win/handles.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {
namespace {

namespace fs = std::filesystem;

const std::wstring kAppTitle = L"Osgood's Vaultkeep";
// What a locked folder's name ends in: "Data" becomes "Data" plus this text. The tests look for
// that name to tell whether a lock took place.
const std::wstring kSuffix = L".{21EC2020-3AEA-1069-A2DD-08002B30309D}";

// Gives an empty path when the lookup fails. The buffer is freed on both paths, which is allowed
// because CoTaskMemFree accepts null.
fs::path KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  fs::path result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

// The message a start shows, answered; empty when none came.
std::wstring TakeMessage(const ChildProcess& start) {
  // The filter keeps any other window with the program's title from being taken for the message.
  // The box is tied to the started process, so boxes of other copies don't count.
  HWND box = WaitForWindow({.processId = start.Id(), .caption = kAppTitle, .filter = IsMessageBox},
                           std::chrono::milliseconds(20000));
  if (!box) return {};
  std::wstring text = MessageText(box);
  Answer(box, IDOK);
  return text;
}

class RefusalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTestPassword(L"Secret");
    data_ = temp_ / "Data";
    fs::create_directory(data_);
    std::ofstream(data_ / "note.txt") << "kept";
  }
  void ExpectDataUntouched() {
    EXPECT_EQ(ReadAll(data_ / "note.txt"), "kept");
    EXPECT_FALSE(fs::exists(data_.wstring() + kSuffix));
  }
  PasswordFileGuard passwordFile_;
  LockedFolderListCleanup lockedList_;
  quenby::testing::TempFolder temp_;
  fs::path data_;
};

// Items 1, 2 and 4: what is refused before the password, and the state after it.
TEST_F(RefusalTest, StartsThatAreRefusedBeforeThePassword) {
  const fs::path lockedFile = temp_ / (L"run.bat" + kSuffix);
  const fs::path ran = temp_ / "ran.txt";
  std::ofstream(lockedFile) << "echo ran > \"" << ran.string() << "\"\r\n";
  const fs::path batch = temp_ / "run.bat";
  std::ofstream(batch) << "echo ran\r\n";
  const fs::path withoutFullStop = temp_ / L"Report{21EC2020-3AEA-1069-A2DD-08002B30309D}";
  fs::create_directory(withoutFullStop);
  const fs::path link = temp_ / "Link";
  // Only where the system makes links that read as reparse points (not every Wine does).
  const DWORD linkAttributes =
      CreateSymbolicLinkW(link.c_str(), data_.c_str(),
                          SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)
          ? GetFileAttributesW(link.c_str())
          : INVALID_FILE_ATTRIBUTES;
  const bool haveLink = linkAttributes != INVALID_FILE_ATTRIBUTES && (linkAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  // 220 characters: with the 39 of the lock suffix more than a name may have.
  const fs::path longName = temp_ / std::wstring(220, L'n');
  ASSERT_TRUE(fs::create_directory(longName));

  struct Row {
    std::wstring name;
    std::wstring commandLine;  // exactly as the verb passes it
    std::wstring reason;       // part of the message
  };
  std::vector<Row> rows = {
      {L"a locked file is never unlocked or run", Quoted(lockedFile), L"It is not an existing folder."},
      {L"a file is not locked", Quoted(batch), L"It is not an existing folder."},
      {L"nothing of that name", Quoted(temp_ / "missing"), L"It is not an existing folder."},
      {L"a device", L"\"NUL\"", L"It is not an existing folder."},
      {L"a drive root", L"\"C:\\\"", L"It is the root folder of a drive."},
      {L"the Windows folder", Quoted(KnownFolder(FOLDERID_Windows)), L"It is the Windows folder"},
      {L"inside the Windows folder", Quoted(KnownFolder(FOLDERID_Fonts)), L"It is the Windows folder"},
      {L"Program Files", Quoted(KnownFolder(FOLDERID_ProgramFiles)), L"such as Program Files"},
      {L"ProgramData", Quoted(KnownFolder(FOLDERID_ProgramData)), L"such as Program Files"},
      {L"the user's profile", Quoted(KnownFolder(FOLDERID_Profile)), L"such as Program Files"},
      {L"Documents", Quoted(KnownFolder(FOLDERID_Documents)), L"such as Program Files"},
      {L"AppData", Quoted(KnownFolder(FOLDERID_RoamingAppData)), L"such as Program Files"},
      {L"a folder above the program", Quoted(CloisterExe().parent_path().parent_path()), L"It holds this program"},
      {L"a name without the full stop", Quoted(withoutFullStop), L"does not end in the whole lock suffix"},
      {L"a locked name too long", Quoted(longName), L"Its locked name would be too long."},
  };
  if (haveLink) rows.push_back({L"a symbolic link", Quoted(link), L"It is a link to another folder"});

  for (const Row& row : rows) {
    ChildProcess start(CloisterExe(), row.commandLine);
    const std::wstring message = TakeMessage(start);
    EXPECT_NE(message.find(row.reason), std::wstring::npos) << Narrow(row.name) << ": " << Narrow(message);
    EXPECT_NE(message.find(L"Nothing was changed."), std::wstring::npos) << Narrow(row.name);
    EXPECT_TRUE(start.WaitForExit(15000)) << Narrow(row.name);
  }
  // Every file and folder as it was, and nothing was run.
  EXPECT_TRUE(fs::is_regular_file(lockedFile));
  EXPECT_FALSE(fs::exists(ran));
  EXPECT_TRUE(fs::is_regular_file(batch));
  EXPECT_FALSE(fs::exists(temp_ / "run"));
  EXPECT_TRUE(fs::is_directory(withoutFullStop));
  EXPECT_FALSE(fs::exists(temp_ / "Repor"));
  EXPECT_TRUE(fs::is_directory(KnownFolder(FOLDERID_Documents)));
  EXPECT_TRUE(fs::is_directory(longName));
  ExpectDataUntouched();
}

// Item 2: the folder that is locked is the normalised path, not the raw text.
TEST_F(RefusalTest, TheNormalisedPathIsLocked) {
  fs::create_directory(temp_ / "sub");
  // The path goes through "sub" and back out, so it names the Data folder without being spelled
  // like it. The label must show the short form exactly, and the folder renamed afterwards must be
  // Data, with "sub" left alone.
  ChildProcess lock(CloisterExe(), L"\"" + temp_.Path().wstring() + L"\\sub\\..\\Data\"");
  HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(window, nullptr);
  bool labelled = false;
  for (HWND label : Controls(window, L"Static")) labelled = labelled || TextOf(label) == data_.wstring();
  EXPECT_TRUE(labelled) << "the label names the folder that will be locked";
  // Typed in lower case although the password was set as "Secret": letter case doesn't count.
  // Using at(0) makes a window without an edit box throw instead of reading past the end.
  SetText(Controls(window, L"Edit").at(0), L"secret");
  Press(Button(window, L"Lock Folder"));
  // A successful lock ends the program without a message to answer, so its exit is the signal that
  // the rename can be checked.
  ASSERT_TRUE(lock.WaitForExit(20000));
  EXPECT_TRUE(fs::is_directory(data_.wstring() + kSuffix));
  EXPECT_TRUE(fs::is_directory(temp_ / "sub"));
}

// Items 3 and 5: a damaged or busy password file refuses, says why, changes nothing.
TEST_F(RefusalTest, DamagedOrBusyPasswordFilesChangeNothing) {
  const std::string good = ReadAll(PasswordFile());
  struct Row {
    const char* name;
    std::function<KernelHandle()> prepare;
    const wchar_t* typed;
    const wchar_t* reason;
  };
  const Row rows[] = {
      {"an empty first line and more",
       [this] {
         passwordFile_.Write("\r\nanything");
         return KernelHandle();
       },
       L"", L"is damaged"},
      {"held open by another program",
       [this, good] {
         passwordFile_.Write(good);
         return KernelHandle(CreateFileW(PasswordFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
       },
       L"secret", L"is in use by another program"},
  };
  for (const Row& row : rows) {
    const KernelHandle holder = row.prepare();
    const std::string before = holder ? good : ReadAll(PasswordFile());
    ChildProcess lock(CloisterExe(), Quoted(data_));
    HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
    ASSERT_NE(window, nullptr) << row.name;
    SetText(Controls(window, L"Edit").at(0), row.typed);
    Press(Button(window, L"Lock Folder"));
    const std::wstring message = TakeMessage(lock);
    EXPECT_NE(message.find(row.reason), std::wstring::npos) << row.name << ": " << Narrow(message);
    EXPECT_NE(message.find(L"Nothing was changed."), std::wstring::npos) << row.name;
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(lock.WaitForExit(20000)) << row.name;
    if (!holder) {
      EXPECT_EQ(ReadAll(PasswordFile()), before) << row.name;
    }
    ExpectDataUntouched();
  }
}

// Item 7: the single-instance name is this user's; a copy that holds it
// without a window explains itself; one with a window comes to the front.
TEST_F(RefusalTest, AnotherCopyIsShownOrExplainedNeverSilent) {
  {
    // Someone else's object under the name every user shared before.
    KernelHandle foreign(CreateMutexW(nullptr, FALSE, L"Local\\Quenby.Cloister.Running"));
    // The mutex above has a different name from the one the program uses now, so this start must
    // get as far as its window.
    ChildProcess start(CloisterExe(), L"setpass");
    HWND window = WaitForWindow({.processId = start.Id(), .caption = L"Change Password"});
    EXPECT_NE(window, nullptr) << "an object of another name does not block the program";
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(start.WaitForExit(15000));
  }
  {
    // Held by the test process itself until the closing brace. It must be gone before the next
    // part, where the started copy has to take the name and open its window.
    SingleInstance windowless;  // this user's copy, still without a window
    ChildProcess start(CloisterExe(), L"setpass");
    const std::wstring message = TakeMessage(start);
    EXPECT_NE(message.find(L"is already running"), std::wstring::npos) << Narrow(message);
    EXPECT_TRUE(start.WaitForExit(15000));
  }
  ChildProcess lock(CloisterExe(), Quoted(data_));
  HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(window, nullptr);
  ChildProcess help(CloisterExe(), L"");
  // Nothing here answers a box, so ending in time already shows that this start didn't stop to
  // explain itself.
  EXPECT_TRUE(help.WaitForExit(15000));
  EXPECT_EQ(WaitForWindow({.processId = help.Id(), .caption = kAppTitle, .filter = IsMessageBox},
                          std::chrono::milliseconds(500)),
            nullptr);
  EXPECT_EQ(GetForegroundWindow(), window) << "the running copy's window comes to the front";
}

// Item 11: a very long path keeps the window on the screen; the whole path
// stays readable. Long, but with room for the lock suffix within 259 characters.
TEST_F(RefusalTest, AVeryLongPathKeepsTheWindowOnTheScreen) {
  fs::path deep = temp_.Path();
  while (deep.wstring().size() + 31 + 39 <= 259)
    deep /= std::wstring(30, static_cast<wchar_t>(L'a' + deep.wstring().size() % 26));
  fs::create_directories(deep);
  ChildProcess lock(CloisterExe(), Quoted(deep));
  HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(window, nullptr);
  RECT frame{}, area{};
  GetWindowRect(window, &frame);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  EXPECT_GE(frame.left, area.left);
  EXPECT_LE(frame.right, area.right);
  bool whole = false;
  for (HWND label : Controls(window, L"Static")) {
    whole = whole || (TextOf(label) == deep.wstring() && (GetWindowLongW(label, GWL_STYLE) & SS_PATHELLIPSIS));
  }
  EXPECT_TRUE(whole) << "the label keeps the whole path and shortens it in the middle";
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(lock.WaitForExit(15000));
}

}  // namespace
}  // namespace quenby::locker::testing
