// The shipped Tessera.exe: the launcher's folder icon button opens the folder
// icon window without blocking, centred on the launcher, owned by it and never twice, and
// closing the launcher closes it and ends the program.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "shell/core/launcher_layout.h"
#include "shell/core/launcher_state.h"

namespace quenby::desktop {
namespace {

using namespace std::chrono_literals;
using namespace quenby::testing;

// The layout is in 96 dpi units, so the button's centre is scaled to the launcher's dpi: a centre
// at 40 becomes 60 at 144 dpi. The messages are posted because the launcher runs in another
// process and handles them in its own loop, in this order.
void ClickTool(HWND launcher, int tool) {
  const Rect96 r = shell::layout::ToolRect(tool);
  const UINT dpi = GetDpiForWindow(launcher);
  const LPARAM at = MAKELPARAM(MulDiv(r.x + r.width / 2, dpi, 96), MulDiv(r.y + r.height / 2, dpi, 96));
  PostMessageW(launcher, WM_MOUSEMOVE, 0, at);
  PostMessageW(launcher, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(launcher, WM_LBUTTONUP, 0, at);
}

// The filter counts each window it is given and then rejects it, so the search never settles on
// the first match and goes on.
int CountWindows(DWORD processId, const wchar_t* caption) {
  int count = 0;
  FindWindowOf({.processId = processId, .caption = caption, .filter = [&count](HWND) {
                  ++count;
                  return false;
                }});
  return count;
}

TEST(FolderWindowLaunchTest, TheLauncherOpensTheFolderWindowOnceAndClosesIt) {
  ChildProcess tessera(BinaryPath("app") / TESSERA_EXE, L"");
  ASSERT_TRUE(tessera.Started()) << GetLastError();
  HWND launcher = WaitForWindow({.processId = tessera.Id(), .caption = L"Quenby Glyphwright 5"}, 20s);
  ASSERT_NE(launcher, nullptr);

  constexpr int kFolderIconTool = static_cast<int>(shell::Tool::FolderIcons);
  ClickTool(launcher, kFolderIconTool);
  HWND folder = WaitForWindow({.processId = tessera.Id(), .caption = L"更改文件夹图标"}, 10s);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(GetWindow(folder, GW_OWNER), launcher);
  EXPECT_TRUE(IsWindowEnabled(launcher));  // not modal
  // It opens over the launcher, where the user is looking.
  RECT launcherFrame{};
  RECT folderFrame{};
  GetWindowRect(launcher, &launcherFrame);
  GetWindowRect(folder, &folderFrame);
  EXPECT_NEAR((folderFrame.left + folderFrame.right) / 2, (launcherFrame.left + launcherFrame.right) / 2, 2);
  EXPECT_NEAR((folderFrame.top + folderFrame.bottom) / 2, (launcherFrame.top + launcherFrame.bottom) / 2, 2);
  Sleep(300);  // painted
  EXPECT_TRUE(SaveScreenshot({launcher, folder}, "folder_window_over_launcher.bmp"));

  ClickTool(launcher, kFolderIconTool);
  Sleep(500);
  EXPECT_EQ(CountWindows(tessera.Id(), L"更改文件夹图标"), 1);
  EXPECT_EQ(FindWindowOf({.processId = tessera.Id(), .caption = L"更改文件夹图标"}), folder);

  PostMessageW(launcher, WM_CLOSE, 0, 0);
  EXPECT_TRUE(tessera.WaitForExit(15000));
  EXPECT_EQ(tessera.ExitCode(), 0u);
}

}  // namespace
}  // namespace quenby::desktop
