// The windows and messages that changed, as the user sees them, saved into
// the build tree's screenshots folder for review. Run at the prefix's DPI
// (96 and 144 by the ctest entry), with the system's real message boxes.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "locker/core/command_line.h"
#include "locker/core/folder_rules.h"
#include "locker/core/password_record.h"
#include "locker/core/password_rules.h"
#include "locker/tests/cloister_testing.h"
#include "locker/tests/form_driving.h"
#include "locker/tests/machine_state.h"
#include "locker/win/folder_windows.h"
#include "locker/win/install_windows.h"
#include "locker/win/locked_folders.h"
#include "locker/win/password_store.h"
#include "locker/win/password_windows.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {
namespace {

namespace fs = std::filesystem;
using quenby::testing::ModalDriver;
using quenby::testing::PostCommand;
using quenby::testing::PumpMessages;
using quenby::testing::SaveScreenshot;

// "name_144_1280.bmp": the prefix's DPI and the screen's width.
std::string ShotName(const std::string& name) {
  return name + "_" + std::to_string(GetDpiForSystem()) + "_" + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + ".bmp";
}

// Every control inside the window's client area.
std::wstring ControlsOutside(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  std::wstring outside;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = quenby::testing::PlaceInParent(child);
    if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) outside += TextOf(child) + L"; ";
  }
  return outside;
}

void ShowForShot(const Window& window) {
  ShowWindow(window.Handle(), SW_SHOWNORMAL);
  SetWindowPos(window.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
  UpdateWindow(window.Handle());
  PumpMessages();
  Sleep(150);
  PumpMessages();
}

// Runs the action with the system's real message boxes; the first box is
// saved with the windows under it and answered with `answer`.
void ShootMessage(const std::vector<HWND>& under, const std::string& name, int answer,
                  const std::function<void()>& action) {
  SystemPrompts real;
  UiPrompts* previous = InstallPrompts(&real);
  ModalDriver driver([&](HWND box) {
    Sleep(300);  // painted
    std::vector<HWND> windows = under;
    windows.push_back(box);
    EXPECT_TRUE(SaveScreenshot(windows, ShotName(name))) << name;
    PostCommand(box, answer);
  });
  action();
  driver.Finish();
  InstallPrompts(previous);
  EXPECT_TRUE(driver.Found()) << name;
  EXPECT_FALSE(driver.ForcedClose()) << name;
}

class LockerScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDigestIterations(1000);
    SetTestPassword(L"Secret");
    EndRequested();
  }
  void TearDown() override {
    SetDigestIterations(kDefaultIterations);
    EndRequested();
  }
  PasswordFileGuard passwordFile_;
  InstallationCleanup installation_;
  LockedFolderListCleanup lockedList_;
  quenby::testing::TempFolder temp_;
  quenby::testing::RecordingShell shell_;
};

TEST_F(LockerScreenshots, UninstallWindowAndTheQuestionForLockedFolders) {
  for (const wchar_t* name : {L"Quarterly Reports 2024", L"照片 2023"}) {
    const fs::path locked = (temp_ / name).wstring() + Widen(kLockSuffix);
    fs::create_directories(locked);
    RememberLockedFolder(locked.wstring());
  }
  UninstallWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  ShowForShot(window);
  EXPECT_EQ(ControlsOutside(window.Handle()), L"");
  EXPECT_TRUE(SaveScreenshot({window.Handle()}, ShotName("cloister_uninstall")));
  SetText(Controls(window.Handle(), L"Edit").at(0), L"secret");
  ShootMessage({window.Handle()}, "cloister_uninstall_locked_question", IDCANCEL, [&] {
    SendMessageW(Button(window.Handle(), L"Uninstall"), BM_CLICK, 0, 0);
    Settle(window);
  });
  EXPECT_TRUE(fs::exists(PasswordFile())) << "cancelled: nothing removed";
  window.Destroy();
}

TEST_F(LockerScreenshots, PasswordBoxesSayWhenTheLimitIsReached) {
  SetPasswordWindow setPassword;
  ASSERT_TRUE(setPassword.Create(nullptr));
  ShowForShot(setPassword);
  HWND box = Controls(setPassword.Handle(), L"Edit").at(0);
  SetFocus(box);
  TypeInto(box, std::wstring(kMaxPasswordChars + 1, L'k'));
  PumpMessages();
  Sleep(200);
  PumpMessages();
  HWND tip = ShownLimitTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(SaveScreenshot({setPassword.Handle(), tip}, ShotName("cloister_set_password_limit")));
  setPassword.Destroy();
  EndRequested();

  UnlockWindow unlock((temp_ / L"Data").wstring() + Widen(kLockSuffix));
  ASSERT_TRUE(unlock.Create(nullptr));
  ShowForShot(unlock);
  box = Controls(unlock.Handle(), L"Edit").at(0);
  SetFocus(box);
  TypeInto(box, std::wstring(kMaxPasswordChars + 1, L'k'));
  PumpMessages();
  Sleep(200);
  PumpMessages();
  tip = ShownLimitTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(SaveScreenshot({unlock.Handle(), tip}, ShotName("cloister_unlock_limit")));
  unlock.Destroy();
}

TEST_F(LockerScreenshots, MessagesThatSayHowToGoOn) {
  LockWindow lock((temp_ / L"Data").wstring());
  ASSERT_TRUE(lock.Create(nullptr));
  ShowForShot(lock);
  fs::remove(PasswordFile());
  SetText(Controls(lock.Handle(), L"Edit").at(0), L"secret");
  ShootMessage({lock.Handle()}, "cloister_password_file_missing", IDOK, [&] {
    Command(lock.Handle(), IDOK);
    Settle(lock);
  });
  lock.Destroy();
  EndRequested();

  const std::string tooLong = Narrow((temp_ / std::wstring(220, L'n')).wstring());
  ShootMessage({}, "cloister_locked_name_too_long", IDOK, [&] {
    ShowMessage(nullptr, Widen(RefusalMessage(FolderRefusal::LockedNameTooLong, FolderAction::Lock, tooLong)),
                L"Osgood's Vaultkeep", PromptIcon::Error);
  });
}

}  // namespace
}  // namespace quenby::locker::testing
