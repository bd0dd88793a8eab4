/*
 * Creates the About, icon resource and program about windows for real and reads their captions,
 * child texts and icons. Settings come from a file in a temporary program folder, written before a
 * window is created, and shell calls are recorded instead of carried out. The modal window is
 * examined and closed from a timer, as its Show returns only once it has closed.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/testing/recording_shell.h"
#include "platform/win/handles.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "shell/win/about_box.h"
#include "shell/win/about_window.h"
#include "shell/win/icon_resource_window.h"
#include "shell/win/launcher_tools.h"

namespace quenby::shell {
namespace {

std::wstring Text(HWND hwnd) {
  // Longer texts are cut to 511 characters; a window without text gives an empty string.
  wchar_t text[512] = L"";
  GetWindowTextW(hwnd, text, 512);
  return text;
}

// The first child whose text contains `part`, or nullptr.
HWND ChildWithText(HWND parent, const std::wstring& part) {
  struct Search {
    std::wstring part;
    HWND found = nullptr;
  } search{part};
  // EnumChildWindows also visits nested children. The callback cannot capture, so the search
  // travels through the LPARAM, and returning FALSE ends the walk at the first match.
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (Text(child).find(s->part) != std::wstring::npos) {
          s->found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class WebWindowsTest : public ::testing::Test {
 protected:
  // Replaces the whole file, so a second call drops the earlier settings. Must come before the
  // window under test is created.
  void WriteConfig(const std::string& lines) { std::ofstream(folder_ / "config.ini") << "[MAINCFG]\r\n" << lines; }

  // The folder must stay ahead of the override, which is initialised from its path.
  testing::TempFolder folder_;
  testing::ProgramFolderOverride useFolder_{folder_.Path()};
  testing::RecordingShell shell_;
};

TEST_F(WebWindowsTest, AboutShowsTheVersionAndTheAddressWithoutNetwork) {
  WriteConfig("version=5.0.1 beta\r\nupdatepage=https://www.example.com/quenby/update.html\r\n");
  AboutWindow about;
  ASSERT_TRUE(about.Create(nullptr));
  EXPECT_EQ(Text(about.Handle()), L"Update info...");
  EXPECT_EQ(Text(about.VersionLabel()), L"5.0.1 beta");
  ASSERT_TRUE(about.Address().has_value());
  // Wine's HTML engine is off in the test prefix: the address shows instead of the page.
  if (!about.ShowsBrowser()) {
    EXPECT_NE(ChildWithText(about.Handle(), L"https://www.example.com/quenby/update.html"), nullptr);
  }
  EXPECT_NE(ChildWithText(about.Handle(), L"Close"), nullptr);
}

TEST_F(WebWindowsTest, AboutWithoutSettingsShowsErrorAsVersionAndSaysNoAddressIsSet) {
  // No settings file exists in this test; the window must still be created and fall back to fixed
  // texts.
  AboutWindow about;
  ASSERT_TRUE(about.Create(nullptr));
  EXPECT_EQ(Text(about.VersionLabel()), L"ERROR");
  EXPECT_FALSE(about.Address().has_value());
  EXPECT_NE(ChildWithText(about.Handle(), L"No web address"), nullptr);
}

TEST_F(WebWindowsTest, CloseButtonClosesAbout) {
  AboutWindow about;
  ASSERT_TRUE(about.Create(nullptr));
  HWND close = ChildWithText(about.Handle(), L"Close");
  ASSERT_NE(close, nullptr);
  // Sends what a real button click would notify its parent of: the control id with BN_CLICKED, and
  // the button's handle.
  SendMessageW(about.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(close), BN_CLICKED),
               reinterpret_cast<LPARAM>(close));
  EXPECT_FALSE(about.IsLoaded());
}

TEST_F(WebWindowsTest, ClickingTheShownAddressOpensItThroughTheShell) {
  WriteConfig("updatepage=https://www.example.com/quenby/update.html\r\n");
  AboutWindow about;
  ASSERT_TRUE(about.Create(nullptr));
  // The button is part of the fallback view, so there is nothing to click when the page itself is
  // shown.
  if (about.ShowsBrowser()) GTEST_SKIP() << "the system shows the page itself";
  HWND open = ChildWithText(about.Handle(), L"Open in browser");
  ASSERT_NE(open, nullptr);
  SendMessageW(open, BM_CLICK, 0, 0);
  ASSERT_EQ(shell_.calls.size(), 1u);
  EXPECT_EQ(shell_.calls[0].kind, testing::RecordingShell::Kind::Open);
  EXPECT_EQ(shell_.calls[0].target, L"https://www.example.com/quenby/update.html");
}

TEST_F(WebWindowsTest, IconResourceOpensModallyWithItsTextsAndReturnsWhenClosed) {
  WriteConfig("iconpage=https://www.example.com/quenby/icons.html\r\n");
  // Static because the timer callback cannot capture; cleared so that a repeated run starts empty.
  static std::wstring seen;
  seen.clear();
  // Show blocks in a modal loop that dispatches this timer. It keeps firing until the window is
  // found, then stops itself.
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND window = testing::FindOwnWindow(L"Icon Resource(Web)");
    if (!window) return;
    KillTimer(nullptr, id);
    for (const wchar_t* part : {L"Warinng:", L"Commercial use is not authorized without agreement.", L"icons.html"}) {
      // Texts are added in the order of the list, so a missing one leaves a visible gap in the
      // joined string.
      if (ChildWithText(window, part)) seen += part;
    }
    PostMessageW(window, WM_CLOSE, 0, 0);  // its close box
  });
  OwnedWindow<IconResourceWindow, Modality::Modal> iconResource;
  iconResource.Show(nullptr);
  EXPECT_EQ(seen, L"Warinng:Commercial use is not authorized without agreement.icons.html");
  EXPECT_EQ(iconResource.Handle(), nullptr);
}

TEST_F(WebWindowsTest, ALoadedWindowIsShownAgainNotCreatedTwice) {
  OwnedWindow<AboutWindow, Modality::Modeless> about;
  about.Show(nullptr);
  HWND first = about.Handle();
  ASSERT_NE(first, nullptr);
  ShowWindow(first, SW_MINIMIZE);
  // Showing a loaded window has to keep its handle and also restore it from the minimised state.
  about.Show(nullptr);
  EXPECT_EQ(about.Handle(), first);
  EXPECT_FALSE(IsIconic(first));
  about.Unload();
  EXPECT_EQ(about.Handle(), nullptr);
  EXPECT_FALSE(IsWindow(first));
}

// The width of an icon's image, 0 without an icon.
int IconWidth(HICON icon) {
  ICONINFO info{};
  // GetIconInfo creates new bitmaps that the caller must delete, which the two guards below do.
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  GdiBitmap colour(info.hbmColor);
  GdiBitmap mask(info.hbmMask);
  BITMAP bitmap{};
  // A monochrome icon has no colour bitmap. Its mask is double in height but has the icon's width,
  // so the width can be read from either.
  GetObjectW(colour ? colour.get() : mask.get(), sizeof(bitmap), &bitmap);
  return bitmap.bmWidth;
}

TEST_F(WebWindowsTest, TheWindowsCarryTheProgramIconAtTheSizesOfTheirDpi) {
  AboutWindow about;
  IconResourceWindow iconResource;
  AboutBox aboutBox;
  ASSERT_TRUE(about.Create(nullptr));
  ASSERT_TRUE(iconResource.Create(nullptr));
  ASSERT_TRUE(aboutBox.Create(nullptr));
  // The element type is spelled out because the three pointers have different types and share only
  // the base class.
  for (const Window* window : std::initializer_list<const Window*>{&about, &iconResource, &aboutBox}) {
    HWND hwnd = window->Handle();
    const auto icon = [hwnd](WPARAM which) {
      return IconWidth(reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, which, 0)));
    };
    // The expected sizes follow the DPI of the window itself, which may differ from that of the
    // system.
    EXPECT_EQ(icon(ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, window->Dpi())) << Text(hwnd).c_str();
    EXPECT_EQ(icon(ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, window->Dpi())) << Text(hwnd).c_str();
  }
}

}  // namespace
}  // namespace quenby::shell
