// The shell's small windows (update information, icon resource, about box)
// in a high-contrast theme and in their own look, at 96 and 144 DPI: every
// button is reached by Tab and named for screen readers, the painted header
// and the window's own colours give way to the theme's, and screenshots go
// into the build tree for review.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "platform/testing/keyboard_testing.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/text.h"
#include "shell/win/about_box.h"
#include "shell/win/about_window.h"
#include "shell/win/icon_resource_window.h"

namespace quenby::shell {
namespace {

using namespace quenby::testing;

COLORREF ClientPixel(HWND window, POINT at) {
  ClientToScreen(window, &at);
  WindowDC screen(nullptr);
  return GetPixel(screen.get(), at.x, at.y);
}

void ExpectButtonsReachableAndNamed(HWND window, int atLeast) {
  ShowWindow(window, SW_SHOWNORMAL);  // hidden controls have no objects
  PumpMessages();
  std::set<HWND> reached;
  HWND at = GetNextDlgTabItem(window, nullptr, FALSE);
  for (int i = 0; at && i < 50 && reached.insert(at).second; ++i) at = GetNextDlgTabItem(window, at, FALSE);
  int buttons = 0;
  for (const AccessibleNode& node : AccessibleTree(window)) {
    wchar_t kind[32] = L"";
    GetClassNameW(node.window, kind, 32);
    if (_wcsicmp(kind, L"Button") != 0 || node.item != CHILDID_SELF) continue;
    ++buttons;
    EXPECT_TRUE(reached.count(node.window)) << Narrow(TextOf(node.window));
    EXPECT_FALSE(node.name.empty());
    EXPECT_NE(node.role, 0) << Narrow(node.name);
  }
  EXPECT_GE(buttons, atLeast);
}

// `painted`: a client point at 96 DPI whose colour the theme sets, and its
// colour otherwise (nothing: a picture's, anything but the theme's black).
void ShootBothLooks(Window& window, const std::string& name, POINT painted, std::optional<COLORREF> normal) {
  window.Show(SW_SHOWNORMAL);
  SetWindowPos(window.Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
  for (const UINT dpi : {96u, 144u}) {
    if (dpi != window.Dpi()) ChangeDpi(window, dpi);
    for (const bool contrast : {true, false}) {
      std::optional<HighContrastTheme> theme;
      if (contrast) theme.emplace();
      SendMessageW(window.Handle(), WM_SYSCOLORCHANGE, 0, 0);
      RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      PumpMessages();
      const COLORREF seen = ClientPixel(window.Handle(), {window.Scale(painted.x), window.Scale(painted.y)});
      if (contrast) {
        EXPECT_EQ(seen, RGB(0, 0, 0)) << name << " " << dpi;
      } else if (normal) {
        EXPECT_EQ(seen, *normal) << name << " " << dpi;
      } else {
        EXPECT_NE(seen, RGB(0, 0, 0)) << name << " " << dpi;
      }
      EXPECT_TRUE(SaveScreenshot({window.Handle()},
                                 name + (contrast ? "_contrast_" : "_normal_") + std::to_string(dpi) + ".bmp"));
    }
  }
}

class ShellContrastTest : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(folder_ / "config.ini") << "[MAINCFG]\r\nversion=5.0.0\r\n"; }
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};
  RecordingShell shell_;
};

}  // namespace

TEST_F(ShellContrastTest, IconResourceWindow) {
  IconResourceWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  ExpectButtonsReachableAndNamed(window.Handle(), 0);  // its address is a link, or the page itself
  // The header's right end, beyond its title.
  ShootBothLooks(window, "icon_resource", {340, 50}, std::nullopt);
}

TEST_F(ShellContrastTest, AboutWindowAndAboutBox) {
  AboutWindow about;
  ASSERT_TRUE(about.Create(nullptr));
  ExpectButtonsReachableAndNamed(about.Handle(), 1);
  ShootBothLooks(about, "about_window", {2, 2}, RGB(224, 224, 224));
  AboutBox box;
  ASSERT_TRUE(box.Create(nullptr));
  ExpectButtonsReachableAndNamed(box.Handle(), 1);
  ShootBothLooks(box, "about_box", {2, 2}, RGB(224, 224, 224));
}

}  // namespace quenby::shell
