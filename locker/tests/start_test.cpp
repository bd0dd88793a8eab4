// The command-line grammar and the single-instance rule, through the real
// Cloister.exe: which window each start shows, if any.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "locker/core/install_layout.h"
#include "locker/tests/machine_state.h"
#include "locker/tests/cloister_testing.h"
#include "locker/win/password_store.h"
#include "locker/win/registry.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {
namespace {

namespace fs = std::filesystem;

const std::wstring kAppTitle = L"Osgood's Vaultkeep";

// Every test starts with a password set, which for this program is the installed state. Tests that
// need the other state remove the password file themselves.
class StartTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTestPassword(L"pw"); }
  PasswordFileGuard passwordFile_;
  InstallationCleanup cleanup_;
  quenby::testing::TempFolder temp_;
};

TEST_F(StartTest, AboutInAnyLetterCaseEndsWithoutAWindow) {
  // The order matters: the password file is removed for the second pass and not put back, so the
  // installed case has to come first.
  for (bool installed : {true, false}) {
    if (!installed) fs::remove(PasswordFile());
    for (const wchar_t* word : {L"about", L"About", L"ABOUT"}) {
      ChildProcess start(CloisterExe(), word);
      // Nothing closes a window here, so a start that opened one would still be running after 15
      // seconds.
      EXPECT_TRUE(start.WaitForExit(15000)) << fs::path(word).string() << " installed=" << installed;
    }
  }
}

// Only folders are locked: a path that names nothing, or a file, is refused
// with a message before any password is asked for.
TEST_F(StartTest, PathsThatAreNoFolderAreRefusedWithAMessage) {
  const fs::path file = temp_ / "notes.txt";
  std::ofstream(file) << "text";
  for (const fs::path& path : {temp_ / "no such folder", file}) {
    ChildProcess start(CloisterExe(), Quoted(path));
    HWND box = WaitForWindow({.processId = start.Id(), .caption = kAppTitle, .filter = IsMessageBox},
                             std::chrono::milliseconds(15000));
    ASSERT_NE(box, nullptr) << path.string();
    EXPECT_NE(MessageText(box).find(L"It is not an existing folder."), std::wstring::npos);
    Answer(box, IDOK);
    EXPECT_TRUE(start.WaitForExit(15000));
  }
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(StartTest, LowerCaseIdentifiersOpenTheLockWindow) {
  // The folder carries the whole lock suffix, but with the identifier's letters in lower case. It
  // is treated as an ordinary folder: the window offers to lock it, not to unlock it.
  const fs::path lowerCase = temp_ / "x.{21ec2020-3aea-1069-a2dd-08002b30309d}";
  fs::create_directory(lowerCase);
  ChildProcess start(CloisterExe(), Quoted(lowerCase));
  HWND window = WaitForWindow({.processId = start.Id(), .caption = L"Vaultkeep"});
  ASSERT_NE(window, nullptr);
  EXPECT_NE(Button(window, L"Lock Folder"), nullptr);
}

TEST_F(StartTest, AnotherCopyStopsModeStartsButNotFolderStarts) {
  const fs::path first = temp_ / "first";
  const fs::path second = temp_ / "second";
  fs::create_directory(first);
  fs::create_directory(second);
  {
    // This copy stays open only inside the braces. Its destructor ends it there, and the last part
    // of the test depends on that.
    ChildProcess running(CloisterExe(), Quoted(first));
    ASSERT_NE(WaitForWindow({.processId = running.Id(), .caption = L"Vaultkeep"}), nullptr);
    // Words for a mode, an empty line and a two-letter line must all give way to the running copy
    // and end by themselves.
    for (const wchar_t* arguments : {L"setpass", L"Uninstall", L"", L"ab"}) {
      ChildProcess start(CloisterExe(), arguments);
      EXPECT_TRUE(start.WaitForExit(15000)) << fs::path(arguments).string();
    }
    // A second folder gets a window of its own while the first is still open, so folder starts are
    // exempt from the single-instance rule.
    ChildProcess folderStart(CloisterExe(), Quoted(second));
    EXPECT_NE(WaitForWindow({.processId = folderStart.Id(), .caption = L"Vaultkeep"}), nullptr);
  }
  // With no other copy running, the same word opens its window.
  ChildProcess alone(CloisterExe(), L"SetPass");
  HWND window = WaitForWindow({.processId = alone.Id(), .caption = L"Change Password"});
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(alone.WaitForExit(15000));
}

TEST_F(StartTest, AShortCommandLineWritesTheShellKeysThenShowsHelp) {
  ChildProcess start(CloisterExe(), L"ab");
  // Waiting for the help window comes first on purpose. The keys are written before it is shown,
  // so once it is there the registry can be read without a further wait.
  HWND help = WaitForWindow({.processId = start.Id(), .caption = L"Quenby Vaultkeeper..."});
  ASSERT_NE(help, nullptr);
  // The copy started this way becomes the locked folders' icon.
  EXPECT_EQ(ReadRegistryValue(HKEY_CLASSES_ROOT, L"osgood_protected_file\\DefaultIcon", L""), CloisterExe().wstring());
  EXPECT_EQ(ReadRegistryValue(HKEY_CLASSES_ROOT, L"osgood_protected_file\\shell", L""), L"Unlock");
  PostMessageW(help, WM_CLOSE, 0, 0);
  EXPECT_TRUE(start.WaitForExit(15000));
}

TEST_F(StartTest, UninstallAsksFirstAndNoChangesNothing) {
  ChildProcess start(CloisterExe(), L"Uninstall");
  HWND question = WaitForWindow({.processId = start.Id(), .caption = L"Uninstall", .filter = IsMessageBox},
                                std::chrono::milliseconds(15000));
  ASSERT_NE(question, nullptr);
  // The text is compared exactly, including the two spaces after "Are".
  EXPECT_EQ(MessageText(question), L"Are  you sure you want to Uninstall Osgood's Vaultkeep");
  Answer(question, IDNO);
  EXPECT_TRUE(start.WaitForExit(15000));
  EXPECT_TRUE(fs::exists(PasswordFile()));
}

TEST_F(StartTest, UninstallingWhatIsNotInstalledSaysSoAndEnds) {
  // Taking away the password file alone is enough for the program to count as not installed. The
  // question still comes first, and the notice only after Yes.
  fs::remove(PasswordFile());
  ChildProcess start(CloisterExe(), L"uninstall");
  HWND question = WaitForWindow({.processId = start.Id(), .caption = L"Uninstall", .filter = IsMessageBox},
                                std::chrono::milliseconds(15000));
  ASSERT_NE(question, nullptr);
  Answer(question, IDYES);
  // The second box has another caption than the question, so the search can't find the question
  // again while it is closing.
  HWND box = WaitForWindow({.processId = start.Id(), .caption = kAppTitle});
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageText(box), L"The program is allready uninstalled");
  Answer(box, IDOK);
  EXPECT_TRUE(start.WaitForExit(15000));
}

TEST_F(StartTest, ChangePasswordChecksConfirmationFirstThenTheOldPassword) {
  ChildProcess start(CloisterExe(), L"setpass");
  HWND window = WaitForWindow({.processId = start.Id(), .caption = L"Change Password"});
  ASSERT_NE(window, nullptr);
  // Creation order is old password, new password, confirmation; the steps below fill the boxes by
  // these indexes.
  const auto boxes = Controls(window, L"Edit");
  ASSERT_EQ(boxes.size(), 3u);
  HWND button = Button(window, L"Change Password");

  struct Step {
    const wchar_t* old;
    const wchar_t* fresh;
    const wchar_t* confirm;
    const wchar_t* title;
    const wchar_t* message;
  };
  // In the first step both the old password and the confirmation are wrong, and the message about
  // the confirmation proves which is checked first. The second step leaves only the old password
  // wrong. The third types "PW" for "pw" and succeeds, since letter case is ignored.
  const Step steps[] = {
      {L"wrong", L"new", L"other", L"Vaultkeep", L"Confirm does not match"},
      {L"wrong", L"new", L"new", L"Osgood's Vaultkeep", L"Invlied old password"},
      {L"PW", L"New", L"New", L"Osgood's Vaultkeep", L"Password changed"},
  };
  // All steps use the same window and its handles. It must therefore survive the first two
  // refusals, and only the success in the last step ends the program.
  for (const Step& step : steps) {
    SetText(boxes[0], step.old);
    SetText(boxes[1], step.fresh);
    SetText(boxes[2], step.confirm);
    Press(button);
    HWND box = WaitForWindow({.processId = start.Id(), .caption = step.title, .filter = IsMessageBox},
                             std::chrono::milliseconds(20000));
    ASSERT_NE(box, nullptr) << fs::path(step.message).string();
    EXPECT_EQ(MessageText(box), step.message);
    Answer(box, IDOK);
  }
  EXPECT_TRUE(start.WaitForExit(15000));
  // The child saved "New" to the file that this process reads, and it is accepted as "new"; the
  // old password no longer works.
  EXPECT_EQ(checkpassword(L"new"), PasswordCheck::Accepted);
  EXPECT_EQ(checkpassword(L"pw"), PasswordCheck::Refused);
}

}  // namespace
}  // namespace quenby::locker::testing
