// The folder and drive icon windows in a high-contrast theme and in their
// own look, at 96 and 144 DPI: the painted band and well take the theme's
// colours, every button is reached by Tab and named for screen readers, and
// screenshots go into the build tree for review.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "desktop/win/drive_window.h"
#include "desktop/win/folder_window.h"
#include "library/win/library_icon_picker.h"
#include "platform/testing/keyboard_testing.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/text.h"

namespace quenby::desktop {
namespace {

using namespace quenby::testing;

bool IsButton(HWND control) {
  wchar_t kind[32] = L"";
  GetClassNameW(control, kind, 32);
  return _wcsicmp(kind, L"Button") == 0;
}

// Every button is a tab stop that Tab reaches, and the reader has a name and a role for it.
void ExpectButtonsReachableAndNamed(HWND window) {
  ShowWindow(window, SW_SHOWNORMAL);  // hidden controls have no objects
  PumpMessages();
  std::set<HWND> reached;
  HWND at = GetNextDlgTabItem(window, nullptr, FALSE);
  for (int i = 0; at && i < 50 && reached.insert(at).second; ++i) at = GetNextDlgTabItem(window, at, FALSE);
  int buttons = 0;
  for (const AccessibleNode& node : AccessibleTree(window)) {
    if (!IsButton(node.window) || node.item != CHILDID_SELF || !IsWindowEnabled(node.window)) continue;
    ++buttons;
    EXPECT_TRUE(reached.count(node.window)) << Narrow(TextOf(node.window));
    EXPECT_FALSE(node.name.empty()) << Narrow(TextOf(node.window));
    EXPECT_NE(node.role, 0) << Narrow(node.name);
  }
  EXPECT_GE(buttons, 3);
}

// The colour at a client point, as the screen shows it.
COLORREF ClientPixel(HWND window, POINT at) {
  ClientToScreen(window, &at);
  WindowDC screen(nullptr);
  return GetPixel(screen.get(), at.x, at.y);
}

// Shoots both looks at both DPIs; `painted` gives the point whose colour the theme sets.
void ShootBothLooks(Window& window, const std::string& name, const std::function<POINT()>& painted, COLORREF normal) {
  window.Show(SW_SHOWNORMAL);
  SetWindowPos(window.Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
  for (const UINT dpi : {96u, 144u}) {
    if (dpi != window.Dpi()) ChangeDpi(window, dpi);
    for (const bool contrast : {true, false}) {
      std::optional<HighContrastTheme> theme;
      if (contrast) theme.emplace();
      SendMessageW(window.Handle(), WM_SYSCOLORCHANGE, 0, 0);
      Sleep(50);  // the pictures are drawn on a timer
      PumpMessages();
      RedrawWindow(window.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      PumpMessages();
      EXPECT_EQ(ClientPixel(window.Handle(), painted()), contrast ? RGB(0, 0, 0) : normal) << name << " " << dpi;
      EXPECT_TRUE(SaveScreenshot({window.Handle()},
                                 name + (contrast ? "_contrast_" : "_normal_") + std::to_string(dpi) + ".bmp"));
    }
  }
}

}  // namespace

TEST(DesktopContrastScreenshots, FolderWindow) {
  ComApartment com;
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  ScriptedPrompts prompts;
  library::LibraryIconPicker picker;
  FolderIconWindow window(picker);
  ASSERT_TRUE(window.Create(nullptr));
  ExpectButtonsReachableAndNamed(window.Handle());
  // The well's corner, inside its sunken edge, beside the folder's icon.
  const auto well = [&window] {
    RECT icon{};
    HWND first = nullptr;
    for (HWND child = GetWindow(window.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[32] = L"";
      GetClassNameW(child, kind, 32);
      if (!first && _wcsicmp(kind, L"Static") == 0 && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP)
        first = child;
    }
    if (!first) return POINT{0, 0};
    GetWindowRect(first, &icon);
    POINT at{icon.left - window.Scale(2), icon.top - window.Scale(2)};
    ScreenToClient(window.Handle(), &at);
    return at;
  };
  ShootBothLooks(window, "folder_window", well, RGB(255, 255, 255));
}

TEST(DesktopContrastScreenshots, DriveWindow) {
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  ScriptedPrompts prompts;
  DriveIconWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  ExpectButtonsReachableAndNamed(window.Handle());
  // The band at the top, right of its title.
  const auto band = [&window] {
    RECT client{};
    GetClientRect(window.Handle(), &client);
    return POINT{client.right - 3, 3};
  };
  ShootBothLooks(window, "drive_window", band, RGB(36, 74, 140));
}

}  // namespace quenby::desktop
