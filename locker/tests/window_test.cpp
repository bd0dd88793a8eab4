// The locker's windows in this process, with scripted prompts and a recording
// shell: exact texts, titles, icons, focus rules and the order of what follows.
#include <gtest/gtest.h>

#include <filesystem>

#include "locker/core/command_line.h"
#include "locker/core/password_record.h"
#include "locker/core/password_rules.h"
#include "locker/tests/machine_state.h"
#include "locker/tests/cloister_testing.h"
#include "locker/tests/form_driving.h"
#include "locker/win/folder_windows.h"
#include "locker/win/install_windows.h"
#include "locker/win/password_store.h"
#include "locker/win/password_windows.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

namespace fs = std::filesystem;
using quenby::testing::RecordingShell;
using quenby::testing::ScriptedPrompts;

// Notes how many shell actions had happened when each message was shown.
class OrderedPrompts : public ScriptedPrompts {
 public:
  explicit OrderedPrompts(const RecordingShell& shell) : shell_(shell) {}
  // The count is noted before the message is passed on, so entry i belongs to message i. A 0
  // beside a message whose action did take place means that the action came afterwards.
  PromptAnswer Message(const MessagePrompt& prompt) override {
    shellCallsAtMessage.push_back(shell_.calls.size());
    return ScriptedPrompts::Message(prompt);
  }
  std::vector<std::size_t> shellCallsAtMessage;

 private:
  const RecordingShell& shell_;
};

using testing::Command;
using testing::EndRequested;
using testing::Settle;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the password, so that the record and the checks against it use the low count.
    // TearDown puts the default back because the setting is shared by the whole process.
    SetDigestIterations(1000);  // for this process only
    testing::SetTestPassword(L"Secret");
    // The tests share one thread and its message queue, so a quit request left by an earlier test
    // would be taken for one from this test.
    EndRequested();
  }
  void TearDown() override {
    SetDigestIterations(kDefaultIterations);
    EndRequested();
  }

  // Password boxes in creation order.
  static std::vector<HWND> Boxes(HWND window) { return testing::Controls(window, L"Edit"); }
  static void ExpectAllSelectedWithFocus(HWND box) {
    // The starting values can't pass by chance: if the box didn't answer, start would stay 1. With
    // "nope" typed, the expected selection is 0 to 4.
    DWORD start = 1, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(box)));
  }

  testing::PasswordFileGuard passwordFile_;
  quenby::testing::TempFolder temp_;
  // Must be declared before prompts_, which keeps a reference to it and is built from it.
  RecordingShell shell_;
  OrderedPrompts prompts_{shell_};
};

TEST_F(WindowTest, LockRefusalIsCriticalAndSelectsTheTypedText) {
  const fs::path folder = temp_ / "Data";
  fs::create_directory(folder);
  LockWindow lock(folder.wstring());
  ASSERT_TRUE(lock.Create(nullptr));
  HWND box = Boxes(lock.Handle()).at(0);
  SetWindowTextW(box, L"nope");
  Command(lock.Handle(), IDOK);
  // Asked before Settle, while the worker's result can't yet have been taken in by the message
  // loop. The box must be disabled in that time, so the text can't change under a running check.
  EXPECT_TRUE(lock.Busy()) << "the check runs beside the window";
  EXPECT_FALSE(IsWindowEnabled(box)) << "and nothing can be typed or pressed meanwhile";
  Settle(lock);
  EXPECT_TRUE(IsWindowEnabled(box));
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, L"Invalied password ");
  EXPECT_EQ(prompts_.messages[0].title, L"Osgood's Vaultkeep");
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);
  ExpectAllSelectedWithFocus(box);
  // A refusal leaves the window open for another try and doesn't end the program.
  EXPECT_TRUE(lock.IsLoaded());
  EXPECT_FALSE(EndRequested());
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(WindowTest, UnlockShowsTheMessageThenOpensTheFolder) {
  const fs::path folder = temp_ / "v1.2" / "Data";
  // The parent folder has a full stop in its own name, so a suffix cut at the first full stop of
  // the path would give the wrong folder. LockedPath works on narrow text, hence the conversion
  // both ways.
  const fs::path locked = Widen(LockedPath(Narrow(folder.wstring())));
  // Only the locked name is created. The plain folder found at the end must therefore come from
  // the unlocking.
  fs::create_directories(locked);
  UnlockWindow unlock(locked.wstring());
  ASSERT_TRUE(unlock.Create(nullptr));
  HWND window = unlock.Handle();
  HWND box = Boxes(window).at(0);

  SetWindowTextW(box, L"wrong");
  Command(window, IDOK);
  Settle(unlock);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].title, L"Vaultkeep");
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);
  ExpectAllSelectedWithFocus(box);

  // Same window as the refused try, now with the right password in capitals, which is accepted for
  // "Secret".
  SetWindowTextW(box, L"SECRET");
  Command(window, IDOK);
  Settle(unlock);
  ASSERT_EQ(prompts_.messages.size(), 2u);
  EXPECT_EQ(prompts_.messages[1].text, L"Folder unlocked");
  EXPECT_EQ(prompts_.messages[1].title, L"Osgood's Vaultkeep");
  EXPECT_EQ(prompts_.messages[1].icon, PromptIcon::Information);
  // No shell call had happened when the second message was shown, yet one is recorded afterwards,
  // so the folder was opened only once the message had been answered.
  EXPECT_EQ(prompts_.shellCallsAtMessage[1], 0u) << "the folder opens only after the message";
  // Shown as a folder, by the file manager: never opened as whatever a file of that name would run.
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].kind, RecordingShell::Kind::StartProcess);
  EXPECT_EQ(fs::path(shell_.calls[0].target).filename(), L"explorer.exe");
  EXPECT_EQ(shell_.calls[0].arguments, L"\"" + folder.wstring() + L"\"");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(unlock.IsLoaded());
  EXPECT_TRUE(EndRequested());
}

TEST_F(WindowTest, SetPasswordTakesEnterOnlyFromTheConfirmBox) {
  SetPasswordWindow setPassword;
  ASSERT_TRUE(setPassword.Create(nullptr));
  const auto boxes = Boxes(setPassword.Handle());
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(SendMessageW(boxes[0], EM_GETLIMITTEXT, 0, 0), kMaxPasswordChars);

  SetFocus(boxes[0]);
  Command(setPassword.Handle(), IDOK);  // Enter, as the dialog manager reports it
  EXPECT_TRUE(prompts_.messages.empty());

  SetFocus(boxes[1]);
  Command(setPassword.Handle(), IDOK);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, L"You should enter a valied password");
  EXPECT_EQ(prompts_.messages[0].title, L"Quenby Vaultkeep");
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);

  SetWindowTextW(boxes[0], L"  New  ");
  SetWindowTextW(boxes[1], L"  New  ");
  SendMessageW(testing::Button(setPassword.Handle(), L"&Set Password"), BM_CLICK, 0, 0);
  Settle(setPassword);
  EXPECT_EQ(prompts_.messages.size(), 1u);
  EXPECT_TRUE(setPassword.Saved());
  EXPECT_FALSE(setPassword.IsLoaded());
  EXPECT_FALSE(EndRequested()) << "a saved password lets the installation go on";
  EXPECT_EQ(checkpassword(L"new"), PasswordCheck::Accepted);
}

TEST_F(WindowTest, ClosingSetPasswordEndsTheProgramWithoutSaving) {
  // SetUp has already written a password file. Without removing it, the last check couldn't tell
  // an unsaved password from the earlier one.
  fs::remove(PasswordFile());
  SetPasswordWindow setPassword;
  ASSERT_TRUE(setPassword.Create(nullptr));
  setPassword.Close();
  EXPECT_FALSE(setPassword.Saved());
  EXPECT_TRUE(EndRequested());
  EXPECT_FALSE(fs::exists(PasswordFile()));
}

TEST_F(WindowTest, APasswordThatCannotBeWrittenKeepsTheWindowsOpen) {
  // A folder in the password file's place: no record can be written there.
  fs::remove(PasswordFile());
  fs::create_directory(PasswordFile());
  SetPasswordWindow setPassword;
  ASSERT_TRUE(setPassword.Create(nullptr));
  const auto boxes = Boxes(setPassword.Handle());
  SetWindowTextW(boxes[0], L"pw");
  SetWindowTextW(boxes[1], L"pw");
  SendMessageW(testing::Button(setPassword.Handle(), L"&Set Password"), BM_CLICK, 0, 0);
  Settle(setPassword);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  // Only the opening is compared; what follows the line break isn't checked.
  EXPECT_TRUE(prompts_.messages[0].text.starts_with(L"The password could not be saved:\n"));
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);
  EXPECT_FALSE(setPassword.Saved()) << "the install must not go on without a password";
  EXPECT_TRUE(setPassword.IsLoaded());
  EXPECT_FALSE(EndRequested());
  // The folder is empty, so a plain remove is enough to free the password file's path again.
  fs::remove(PasswordFile());
}

TEST_F(WindowTest, UninstallIgnoresEnterAndRefusesAWrongPassword) {
  UninstallWindow uninstall;
  ASSERT_TRUE(uninstall.Create(nullptr));
  HWND box = Boxes(uninstall.Handle()).at(0);
  SetWindowTextW(box, L"wrong");
  SetFocus(box);
  // Enter is ignored even with a password typed and the focus in its box, so uninstalling takes a
  // press of the button itself.
  Command(uninstall.Handle(), IDOK);
  EXPECT_TRUE(prompts_.messages.empty());
  SendMessageW(testing::Button(uninstall.Handle(), L"Uninstall"), BM_CLICK, 0, 0);
  Settle(uninstall);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, L"Invalied password ");
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);
  ExpectAllSelectedWithFocus(box);
  // The refused uninstall has left the password in place.
  EXPECT_TRUE(fs::exists(PasswordFile()));
}

}  // namespace
}  // namespace quenby::locker
