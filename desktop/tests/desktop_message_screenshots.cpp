// The desktop tools' new messages as the user sees them: each window with a
// real message box over it, saved into the build tree for review.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "desktop/tests/test_files.h"
#include "desktop/win/desktop_icon_window.h"
#include "desktop/win/desktop_item_record.h"
#include "desktop/win/drive_window.h"
#include "desktop/win/folder_window.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/controls.h"
#include "platform/win/prompts.h"

namespace quenby::desktop {
namespace {

using namespace quenby::testing;

// These shots need no icon library.
class NoPicker : public IconPicker {
 public:
  // The picker does nothing, because these tests hand the icon straight to TakeIcon and no dialog
  // has to open for it.
  void Show(HWND, IconPickRequester&) override {}
  void ShowModal(HWND, IconPickRequester&) override {}
  void Close() override {}
  HWND Handle() const override { return nullptr; }
};

// The drive icon window is offered, and not opened here.
class NoDriveWindow : public DriveIconOpener {
 public:
  void OpenDriveIcons(HWND, wchar_t) override { ADD_FAILURE() << "the offer was declined"; }
};

// Runs the action with the system's real message boxes; the first box it
// shows is saved with the window under it and answered with `answer`.
void ShootMessage(const Window& window, const std::string& name, int answer, const std::function<void()>& action) {
  // The installed pointer refers to this local object, so the previous prompts have to go back in
  // before the function returns.
  SystemPrompts real;
  UiPrompts* previous = InstallPrompts(&real);
  // The driver is set up before the action runs: a modal box holds action() until it is answered,
  // so the picture and the answer must both come from this callback.
  ModalDriver driver([&](HWND box) {
    Sleep(300);  // painted
    EXPECT_TRUE(SaveScreenshot({window.Handle(), box}, name + ".bmp")) << name;
    // The answer closes the box, so it is posted after the picture has been saved.
    PostCommand(box, answer);
  });
  action();
  driver.Finish();
  InstallPrompts(previous);
  // An action that brings up no box fails here instead of passing without a picture.
  EXPECT_TRUE(driver.Found()) << name;
  EXPECT_FALSE(driver.ForcedClose()) << name;
}

// SWP_NOSIZE makes the two zero sizes ignored, so the window moves but keeps its size. The
// messages are pumped so that it can paint before a box covers part of it.
void Place(Window& window) {
  window.Show(SW_SHOWNORMAL);
  SetWindowPos(window.Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
  PumpMessages();
}

TEST(DesktopMessageScreenshots, FolderWindowRefusesADriveRootAndAppliesToAChineseFolder) {
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  RecordingShell shell;  // the applied folder is not opened
  NoPicker picker;
  NoDriveWindow drives;
  FolderIconWindow window(picker, drives);
  ASSERT_TRUE(window.Create(nullptr));
  window.TakeIcon({L"C:\\windows\\system32\\shell32.dll", L" 3", 3, L"C:\\windows\\system32\\shell32.dll,3"});
  window.AfterIconTaken();
  EnableWindow(window.Button(FolderIconWindow::kApply), TRUE);
  Place(window);

  SetText(window.FolderBox(), L"C:\\.");
  ShootMessage(window, "folder_window_drive_root", IDNO,
               [&] { SendMessageW(window.Button(FolderIconWindow::kApply), BM_CLICK, 0, 0); });
  EXPECT_FALSE(std::filesystem::exists(L"C:\\desktop.ini"));

  const std::filesystem::path chinese = folder / L"我的照片";
  std::filesystem::create_directory(chinese);
  SetText(window.FolderBox(), chinese.wstring());
  ShootMessage(window, "folder_window_applied", IDOK,
               [&] { SendMessageW(window.Button(FolderIconWindow::kApply), BM_CLICK, 0, 0); });
  EXPECT_TRUE(std::filesystem::exists(chinese / "desktop.ini"));
  ShootMessage(window, "folder_window_restored", IDOK,
               [&] { SendMessageW(window.Button(FolderIconWindow::kDefaultIcon), BM_CLICK, 0, 0); });
  EXPECT_FALSE(std::filesystem::exists(chinese / "desktop.ini"));
  window.Destroy();
}

TEST(DesktopMessageScreenshots, DriveWindowAsksBeforeReplacingAnIconFile) {
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  DriveIconWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  ASSERT_TRUE(window.SelectDrive(QUENBY_MAPPED_DRIVE));
  const std::wstring root = std::wstring(1, QUENBY_MAPPED_DRIVE) + L":\\";
  // The file has the name box's starting text, Local(C), plus ".ico". Apply therefore finds it in
  // the way and has to ask.
  testing::WriteBytes(root + L"Local(C).ico", "the user's own icon");
  SetText(window.PathBox(), BinaryPath("assets/desktop/Lib/harddisk.ico").wstring());
  Place(window);
  ShootMessage(window, "drive_window_replace_question", IDNO, [&] { window.Click(DriveIconWindow::kApplyId); });
  // IDNO must leave these bytes alone; they are plain text, so a replacement by harddisk.ico would
  // show.
  EXPECT_EQ(testing::BytesOf(root + L"Local(C).ico"), "the user's own icon");
  // The mapped drive lies outside the temporary folder, so the planted file has to be removed by
  // hand.
  DeleteFileW((root + L"Local(C).ico").c_str());
  window.Destroy();
}

TEST(DesktopMessageScreenshots, DesktopWindowRefusesALocationTooLongToReadBack) {
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  for (const char* icon : {"windows.ico", "user.ico"}) {
    std::filesystem::copy_file(BinaryPath("assets/desktop") / icon, folder / icon);
  }
  NoPicker picker;
  DesktopIconWindow window(picker);
  ASSERT_TRUE(window.Create(nullptr));
  Place(window);
  const std::wstring tooLong = L"C:\\Icons\\" + std::wstring(240, L'x') + L".dll,12";
  ShootMessage(window, "desktop_window_location_too_long", IDOK, [&] {
    window.TakeIcon({L"C:\\Icons\\x.dll", L" 12", 12, tooLong});
  });
  // Row 0 was never changed by the tool: the default icon has nothing to put back.
  ASSERT_FALSE(HasValuesBeforeChange(0)) << "another test left a record";
  ShootMessage(window, "desktop_window_nothing_to_restore", IDOK,
               [&] { SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(kDefaultIconButton, BN_CLICKED), 0); });
  window.Destroy();
}

}  // namespace
}  // namespace quenby::desktop
