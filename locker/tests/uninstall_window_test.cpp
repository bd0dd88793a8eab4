// Uninstalling while folders are still locked, in this process with
// scripted answers: the folders are named, can be unlocked with the password
// just typed, and none is left without a way back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "locker/core/command_line.h"
#include "locker/core/password_record.h"
#include "locker/tests/cloister_testing.h"
#include "locker/tests/form_driving.h"
#include "locker/tests/machine_state.h"
#include "locker/win/folder_access.h"
#include "locker/win/folder_windows.h"
#include "locker/win/install_windows.h"
#include "locker/win/locked_folders.h"
#include "locker/win/password_store.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {
namespace {

namespace fs = std::filesystem;

fs::path Locked(const fs::path& folder) { return fs::path(folder.wstring() + Widen(kLockSuffix)); }

class UninstallWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDigestIterations(1000);
    SetTestPassword(L"Secret");
    EndRequested();
    for (const fs::path& folder : {first_, second_}) {
      fs::create_directories(folder);
      std::ofstream(folder / "note.txt") << "kept";
    }
  }
  void TearDown() override {
    SetDigestIterations(kDefaultIterations);
    EndRequested();
  }

  // Locks through the lock window, as the shell's verb does.
  void Lock(const fs::path& folder) {
    LockWindow window(folder.wstring());
    ASSERT_TRUE(window.Create(nullptr));
    SetText(Controls(window.Handle(), L"Edit").at(0), L"secret");
    Command(window.Handle(), IDOK);
    Settle(window);
    EndRequested();
    ASSERT_TRUE(fs::is_directory(Locked(folder)));
  }

  // Types the password and presses Uninstall; the window's answer is what prompts_ recorded.
  void Uninstall(UninstallWindow& window) {
    SetText(Controls(window.Handle(), L"Edit").at(0), L"SECRET");
    SendMessageW(Button(window.Handle(), L"Uninstall"), BM_CLICK, 0, 0);
    Settle(window);
  }

  PasswordFileGuard passwordFile_;
  InstallationCleanup installation_;
  LockedFolderListCleanup lockedList_;
  quenby::testing::TempFolder temp_;
  fs::path first_ = temp_ / L"Quarterly Reports 2024";
  fs::path second_ = temp_ / L"照片";
  quenby::testing::RecordingShell shell_;
  quenby::testing::ScriptedPrompts prompts_;
};

TEST_F(UninstallWindowTest, LockedFoldersAreNamedAndCancelChangesNothing) {
  Lock(first_);
  Lock(second_);
  UninstallWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  prompts_.messageAnswers.push_back(PromptAnswer::Cancel);
  Uninstall(window);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  const MessagePrompt& question = prompts_.messages[0];
  EXPECT_EQ(question.buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(question.icon, PromptIcon::Question);
  EXPECT_EQ(question.title, L"Uninstall");
  EXPECT_TRUE(question.text.starts_with(L"These folders are still locked:\n\n")) << Narrow(question.text);
  EXPECT_NE(question.text.find(PathForMessage(Locked(first_).wstring())), std::wstring::npos);
  EXPECT_NE(question.text.find(PathForMessage(Locked(second_).wstring())), std::wstring::npos);
  EXPECT_NE(question.text.find(L"Unlock them now with the password you typed?"), std::wstring::npos);
  // Cancel: nothing removed, nothing unlocked, the window stays.
  EXPECT_TRUE(fs::exists(PasswordFile()));
  EXPECT_TRUE(fs::is_directory(Locked(first_)));
  EXPECT_TRUE(window.IsLoaded());
  EXPECT_FALSE(EndRequested());
  EXPECT_EQ(LockedFoldersOnRecord().size(), 2u);
}

TEST_F(UninstallWindowTest, YesUnlocksEveryFolderThenUninstalls) {
  Lock(first_);
  Lock(second_);
  UninstallWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  prompts_.messageAnswers.push_back(PromptAnswer::Yes);
  Uninstall(window);
  ASSERT_EQ(prompts_.messages.size(), 2u);
  EXPECT_EQ(prompts_.messages[1].text, L"Osgood's Vaultkeep Uninstalled");
  for (const fs::path& folder : {first_, second_}) {
    EXPECT_EQ(ReadAll(folder / "note.txt"), "kept");
    EXPECT_FALSE(fs::exists(Locked(folder)));
  }
  EXPECT_FALSE(fs::exists(PasswordFile()));
  EXPECT_TRUE(LockedFoldersOnRecord().empty());
  RegKey list;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Quenby\\Cloister", 0, KEY_READ, list.put()), ERROR_SUCCESS)
      << "the program's key goes once no folder is locked";
  EXPECT_TRUE(EndRequested());
}

TEST_F(UninstallWindowTest, NoLeavesThemLockedAndSaysHowToGetThemBack) {
  Lock(first_);
  UninstallWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  prompts_.messageAnswers.push_back(PromptAnswer::No);
  Uninstall(window);
  ASSERT_EQ(prompts_.messages.size(), 2u);
  EXPECT_TRUE(prompts_.messages[0].text.starts_with(L"This folder is still locked:\n\n"));
  const std::wstring& done = prompts_.messages[1].text;
  EXPECT_TRUE(done.starts_with(L"Osgood's Vaultkeep Uninstalled\n\n1 folder stays locked.")) << Narrow(done);
  EXPECT_NE(done.find(L"install Vaultkeep again and unlock it"), std::wstring::npos);
  EXPECT_NE(done.find(L"remove \".{21EC2020-3AEA-1069-A2DD-08002B30309D}\""), std::wstring::npos);
  EXPECT_TRUE(fs::is_directory(Locked(first_)));
  EXPECT_FALSE(fs::exists(PasswordFile()));
  // Still on the list, so that a new install names it again.
  EXPECT_EQ(LockedFoldersOnRecord(), std::vector<std::wstring>{Locked(first_).wstring()});
}

// A folder that cannot be unlocked (its name is taken meanwhile) is named
// with the reason, and the user decides whether to go on.
TEST_F(UninstallWindowTest, AFolderThatCannotBeUnlockedStopsTheUninstallUnlessTheUserGoesOn) {
  Lock(first_);
  Lock(second_);
  fs::create_directory(first_);  // the unlocked name is taken
  UninstallWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  prompts_.messageAnswers = {PromptAnswer::Yes, PromptAnswer::No};
  Uninstall(window);
  ASSERT_EQ(prompts_.messages.size(), 2u);
  const MessagePrompt& failed = prompts_.messages[1];
  EXPECT_EQ(failed.buttons, PromptButtons::YesNo);
  EXPECT_EQ(failed.icon, PromptIcon::Warning);
  EXPECT_NE(failed.text.find(PathForMessage(Locked(first_).wstring())), std::wstring::npos);
  EXPECT_EQ(failed.text.find(PathForMessage(Locked(second_).wstring())), std::wstring::npos);
  EXPECT_NE(failed.text.find(L"Uninstall anyway and leave them locked?"), std::wstring::npos);
  EXPECT_TRUE(fs::exists(PasswordFile())) << "No: nothing is uninstalled";
  EXPECT_TRUE(fs::is_directory(Locked(first_)));
  EXPECT_TRUE(fs::is_directory(second_)) << "what could be unlocked is";
  EXPECT_EQ(LockedFoldersOnRecord(), std::vector<std::wstring>{Locked(first_).wstring()});
  EXPECT_TRUE(window.IsLoaded());
  EXPECT_FALSE(EndRequested());
}

// Folders unlocked, moved or renamed by hand since are not named.
TEST_F(UninstallWindowTest, OnlyFoldersStillLockedWhereTheyWereAreNamed) {
  Lock(first_);
  Lock(second_);
  fs::rename(Locked(first_), first_);
  RememberLockedFolder((temp_ / L"gone").wstring() + Widen(kLockSuffix));
  EXPECT_EQ(LockedFoldersOnRecord(), std::vector<std::wstring>{Locked(second_).wstring()});
  UnlockWindow unlock(Locked(second_).wstring());
  ASSERT_TRUE(unlock.Create(nullptr));
  SetText(Controls(unlock.Handle(), L"Edit").at(0), L"secret");
  Command(unlock.Handle(), IDOK);
  Settle(unlock);
  EndRequested();
  EXPECT_TRUE(LockedFoldersOnRecord().empty()) << "unlocking takes a folder off the list";

  UninstallWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  prompts_.messages.clear();
  Uninstall(window);
  ASSERT_EQ(prompts_.messages.size(), 1u) << "no question when nothing is locked";
  EXPECT_EQ(prompts_.messages[0].text, L"Osgood's Vaultkeep Uninstalled");
}

}  // namespace
}  // namespace quenby::locker::testing
