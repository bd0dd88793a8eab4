// The folder and drive icon windows at 96 and 144 DPI: every control stays
// inside the window, and screenshots go into the build tree for review.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop/win/drive_window.h"
#include "desktop/win/folder_window.h"
#include "library/win/library_icon_picker.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"

namespace quenby::desktop {
namespace {

using namespace quenby::testing;

// Children whose rectangle leaves the client area (the drive list's drop-down excepted).
std::wstring ControlsOutside(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  std::wstring outside;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = PlaceInParent(child);
    if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom) {
      outside += TextOf(child) + L"; ";
    }
  }
  return outside;
}

void ShootAtTwoDpis(Window& window, const std::string& name) {
  window.Show(SW_SHOWNORMAL);
  SetWindowPos(window.Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
  for (const UINT dpi : {96u, 144u}) {
    if (dpi != window.Dpi()) ChangeDpi(window, dpi);
    ASSERT_EQ(window.Dpi(), dpi);
    Sleep(50);  // the pictures are drawn on a timer
    PumpMessages();
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(100);
    PumpMessages();
    EXPECT_EQ(ControlsOutside(window.Handle()), L"") << name << " at " << dpi;
    EXPECT_TRUE(SaveScreenshot({window.Handle()}, name + "_" + std::to_string(dpi) + ".bmp"));
  }
}

TEST(DesktopWindowScreenshots, FolderWindow) {
  ComApartment com;
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  ScriptedPrompts prompts;
  library::LibraryIconPicker picker;
  FolderIconWindow window(picker);
  ASSERT_TRUE(window.Create(nullptr));
  window.TakeIcon({L"C:\\windows\\system32\\shell32.dll", L" 3", 3, L"C:\\windows\\system32\\shell32.dll,3"});
  window.AfterIconTaken();
  ShootAtTwoDpis(window, "folder_window");
  EXPECT_TRUE(window.ShowsPickedIcon());
}

TEST(DesktopWindowScreenshots, DriveWindow) {
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  ScriptedPrompts prompts;
  FileDialogResult chosen;
  chosen.confirmed = true;
  chosen.fileName = BinaryPath("assets/desktop/Lib/harddisk.ico").wstring();
  prompts.openAnswers.push_back(chosen);
  DriveIconWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  window.Click(DriveIconWindow::kImportId);
  ShootAtTwoDpis(window, "drive_window");
}

}  // namespace
}  // namespace quenby::desktop
