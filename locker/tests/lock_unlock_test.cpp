// Lock and unlock through the real Cloister.exe and its windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "locker/core/command_line.h"
#include "locker/core/password_rules.h"
#include "locker/tests/machine_state.h"
#include "locker/tests/cloister_testing.h"
#include "locker/win/password_store.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {
namespace {

namespace fs = std::filesystem;

// The exact caption of the program's message boxes. The lock window has a caption of its own, so
// the tests can tell the two apart within one process.
const std::wstring kAppTitle = L"Osgood's Vaultkeep";
const std::wstring kSuffix = L".{21EC2020-3AEA-1069-A2DD-08002B30309D}";

// Appends to the text of the path, not with the path operator, so the suffix becomes part of the
// last name: a folder "x" gives a sibling "x" plus suffix, not a child of "x".
fs::path Locked(const fs::path& folder) { return fs::path(folder.wstring() + kSuffix); }

bool HasStaticText(HWND window, const std::wstring& text) {
  for (HWND label : Controls(window, L"Static")) {
    if (TextOf(label) == text) return true;
  }
  return false;
}

// The shell window showing a folder (Wine's explorer names it after the folder).
HWND WaitForFolderWindow(const fs::path& folder) {
  // The test did not start the process that owns this window and has no id to search by, so the
  // caption and the window class must identify it.
  return WaitForWindow({.processId = 0,
                        .caption = folder.filename().wstring(),
                        .filter =
                            [](HWND hwnd) {
                              wchar_t name[32] = L"";
                              GetClassNameW(hwnd, name, 32);
                              return std::wstring(name) == L"ExplorerWClass";
                            }},
                       std::chrono::milliseconds(15000));
}

class LockUnlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both names contain a full stop, and the folder's also has non-Latin letters, so code that
    // cuts a path at the wrong full stop shows up here. The folder is the sole entry in its
    // parent, which a later count of entries relies on.
    parent_ = temp_ / "v1.2";
    folder_ = parent_ / L"my.data 数据";
    fs::create_directories(folder_ / "inner");
    std::ofstream(folder_ / "note.txt", std::ios::binary) << "kept as it was";
    SetTestPassword(L"Secret");
  }

  void ExpectContentIntact(const fs::path& folder) {
    EXPECT_EQ(ReadAll(folder / "note.txt"), "kept as it was");
    EXPECT_TRUE(fs::is_directory(folder / "inner"));
  }

  PasswordFileGuard passwordFile_;
  LockedFolderListCleanup lockedList_;
  quenby::testing::TempFolder temp_;
  fs::path parent_;
  fs::path folder_;
};

TEST_F(LockUnlockTest, LockThenUnlockKeepsNamesWithFullStopsAndTheContent) {
  {
    ChildProcess lock(CloisterExe(), Quoted(folder_));
    HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(HasStaticText(window, folder_.wstring()));
    HWND password = Controls(window, L"Edit").at(0);
    EXPECT_EQ(SendMessageW(password, EM_GETLIMITTEXT, 0, 0), kMaxPasswordChars);

    SetText(password, L"wrong");
    Press(Button(window, L"Lock Folder"));
    HWND box = WaitForWindow({.processId = lock.Id(), .caption = kAppTitle});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"Invalied password ");
    Answer(box, IDOK);
    EXPECT_TRUE(fs::is_directory(folder_));

    SetText(password, L"SECRET");  // letter case does not count
    Press(Button(window, L"Lock Folder"));
    ASSERT_TRUE(lock.WaitForExit(20000)) << "a successful lock shows nothing and ends";
  }
  EXPECT_FALSE(fs::exists(folder_));
  ASSERT_TRUE(fs::is_directory(Locked(folder_)));
  ExpectContentIntact(Locked(folder_));

  {
    ChildProcess unlock(CloisterExe(), Quoted(Locked(folder_)));
    HWND window = WaitForWindow({.processId = unlock.Id(), .caption = L"Unlock Folder "});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(HasStaticText(window, folder_.wstring())) << "the label shows the path without the suffix";
    SetText(Controls(window, L"Edit").at(0), L"sEcReT");
    Press(Button(window, L"Unlock Folder"));
    HWND box = WaitForWindow({.processId = unlock.Id(), .caption = kAppTitle});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"Folder unlocked");
    // The message comes first; the folder is renamed back already.
    EXPECT_TRUE(fs::is_directory(folder_));
    Answer(box, IDOK);
    EXPECT_TRUE(unlock.WaitForExit(20000));
  }
  HWND opened = WaitForFolderWindow(folder_);
  EXPECT_NE(opened, nullptr) << "after the message the unlocked folder opens in the shell";
  if (opened) PostMessageW(opened, WM_CLOSE, 0, 0);
  EXPECT_FALSE(fs::exists(Locked(folder_)));
  ExpectContentIntact(folder_);
}

fs::path ShortForm(const fs::path& path) {
  wchar_t shortened[MAX_PATH] = L"";
  const DWORD length = GetShortPathNameW(path.c_str(), shortened, MAX_PATH);
  return length > 0 && length < MAX_PATH ? fs::path(shortened) : fs::path();
}

fs::path LongForm(const fs::path& path) {
  wchar_t expanded[MAX_PATH] = L"";
  const DWORD length = GetLongPathNameW(path.c_str(), expanded, MAX_PATH);
  return length > 0 && length < MAX_PATH ? fs::path(expanded) : path;
}

// The shell may hand over a folder by its 8.3 name: the long name is what is
// locked, shown and given back, and a locked folder's short name still unlocks it.
TEST_F(LockUnlockTest, AShortNameLocksAndUnlocksUnderTheLongName) {
  const fs::path folder = LongForm(temp_.Path()) / L"Quarterly Reports 2024";
  fs::create_directories(folder / "inner");
  std::ofstream(folder / "note.txt", std::ios::binary) << "kept as it was";
  const fs::path shortName = ShortForm(folder);
  ASSERT_FALSE(shortName.empty());
  ASSERT_NE(shortName.filename(), folder.filename()) << "the system gives the folder a short name of its own";
  {
    ChildProcess lock(CloisterExe(), Quoted(shortName));
    HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(HasStaticText(window, folder.wstring())) << "the label names the folder by its long name";
    SetText(Controls(window, L"Edit").at(0), L"secret");
    Press(Button(window, L"Lock Folder"));
    ASSERT_TRUE(lock.WaitForExit(20000));
  }
  ASSERT_TRUE(fs::is_directory(Locked(folder)));
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.parent_path())) {
    EXPECT_FALSE(entry.path().filename().wstring().starts_with(shortName.filename().wstring()))
        << "no folder is named after the short name";
  }
  ExpectContentIntact(Locked(folder));

  const fs::path shortLocked = ShortForm(Locked(folder));
  ASSERT_FALSE(shortLocked.empty());
  ASSERT_FALSE(IsLockedPath(Narrow(shortLocked.wstring()))) << "the short name does not end in the suffix";
  {
    ChildProcess unlock(CloisterExe(), Quoted(shortLocked));
    HWND window = WaitForWindow({.processId = unlock.Id(), .caption = L"Unlock Folder "});
    ASSERT_NE(window, nullptr) << "told by its long name, the short one opens the unlock window";
    EXPECT_TRUE(HasStaticText(window, folder.wstring()));
    SetText(Controls(window, L"Edit").at(0), L"secret");
    Press(Button(window, L"Unlock Folder"));
    HWND box = WaitForWindow({.processId = unlock.Id(), .caption = kAppTitle}, std::chrono::milliseconds(20000));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageText(box), L"Folder unlocked");
    Answer(box, IDOK);
    EXPECT_TRUE(unlock.WaitForExit(20000));
  }
  if (HWND opened = WaitForFolderWindow(folder)) PostMessageW(opened, WM_CLOSE, 0, 0);
  EXPECT_FALSE(fs::exists(Locked(folder)));
  ExpectContentIntact(folder);
}

TEST_F(LockUnlockTest, TwoLocksOfOneFolderAtOnceOneSucceedsOneReports) {
  ChildProcess first(CloisterExe(), Quoted(folder_));
  ChildProcess second(CloisterExe(), Quoted(folder_));
  // Both windows must be up before either button is pressed. Otherwise one copy could rename the
  // folder before the other has started, and the two would not compete for the same rename.
  HWND firstWindow = WaitForWindow({.processId = first.Id(), .caption = L"Vaultkeep"});
  HWND secondWindow = WaitForWindow({.processId = second.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(firstWindow, nullptr);
  ASSERT_NE(secondWindow, nullptr);
  SetText(Controls(firstWindow, L"Edit").at(0), L"secret");
  SetText(Controls(secondWindow, L"Edit").at(0), L"secret");
  Press(Button(firstWindow, L"Lock Folder"));
  Press(Button(secondWindow, L"Lock Folder"));

  // Exactly one reports the failed rename; answering it ends that copy too.
  HWND box = nullptr;
  // Either copy may lose, so the loop asks them in turn. With 200 rounds of two waits of 50 ms, it
  // gives up after about 20 seconds.
  for (int i = 0; i < 200 && !box; ++i) {
    box = WaitForWindow({.processId = first.Id(), .caption = kAppTitle}, std::chrono::milliseconds(50));
    if (!box) box = WaitForWindow({.processId = second.Id(), .caption = kAppTitle}, std::chrono::milliseconds(50));
  }
  ASSERT_NE(box, nullptr);
  // Searching backwards from position 0 can match at the very start only, so the result is 0 for
  // the right opening and npos otherwise. The text after the blank line is not compared.
  EXPECT_EQ(MessageText(box).rfind(L"The folder could not be locked:\n" + folder_.wstring() + L"\n\n", 0), 0u)
      << "got: " << Narrow(MessageText(box));
  Answer(box, IDOK);
  // The winner ends by itself and the loser ends once its box is answered, so both waits come
  // after the answer.
  EXPECT_TRUE(first.WaitForExit(20000));
  EXPECT_TRUE(second.WaitForExit(20000));

  EXPECT_FALSE(fs::exists(folder_));
  ASSERT_TRUE(fs::is_directory(Locked(folder_)));
  ExpectContentIntact(Locked(folder_));
  // One entry in the parent means that the failed attempt left no second folder or partial copy
  // beside the locked one.
  EXPECT_EQ(std::distance(fs::directory_iterator(parent_), {}), 1);
}

TEST_F(LockUnlockTest, ATakenNameLeavesBothFoldersAsTheyWere) {
  // The target name is taken before the program starts, so the rename has to fail even though the
  // password is right.
  fs::create_directories(Locked(folder_));
  ChildProcess lock(CloisterExe(), Quoted(folder_));
  HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(window, nullptr);
  SetText(Controls(window, L"Edit").at(0), L"secret");
  Press(Button(window, L"Lock Folder"));
  HWND box = WaitForWindow({.processId = lock.Id(), .caption = kAppTitle}, std::chrono::milliseconds(20000));
  ASSERT_NE(box, nullptr);
  EXPECT_NE(MessageText(box).find(L"could not be locked"), std::wstring::npos);
  Answer(box, IDOK);
  EXPECT_TRUE(lock.WaitForExit(20000));
  ExpectContentIntact(folder_);
  // An empty target shows that the content was neither moved nor merged into the folder that
  // already had the name.
  EXPECT_TRUE(fs::is_empty(Locked(folder_)));
}

TEST_F(LockUnlockTest, AMissingPasswordFileIsARefusal) {
  fs::remove(PasswordFile());
  ChildProcess lock(CloisterExe(), Quoted(folder_));
  HWND window = WaitForWindow({.processId = lock.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(window, nullptr);
  SetText(Controls(window, L"Edit").at(0), L"");
  Press(Button(window, L"Lock Folder"));
  HWND box = WaitForWindow({.processId = lock.Id(), .caption = kAppTitle}, std::chrono::milliseconds(20000));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageText(box), PasswordMissingMessage());
  Answer(box, IDOK);
  // The window stays for another try; closing it ends the program.
  EXPECT_FALSE(lock.WaitForExit(300));
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(lock.WaitForExit(20000));
  ExpectContentIntact(folder_);
}

}  // namespace
}  // namespace quenby::locker::testing
