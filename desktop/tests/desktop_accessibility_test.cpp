// The desktop icon window as a screen reader sees it (the rows a list of
// named items, every button named) and in a high-contrast theme, at 96 and
// 144 DPI. Its keys are tested with the window itself.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "desktop/tests/desktop_item_testing.h"
#include "desktop/tests/registry_backup.h"
#include "desktop/win/desktop_icon_window.h"
#include "library/win/library_icon_picker.h"
#include "platform/testing/keyboard_testing.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/text.h"

namespace quenby::desktop {
namespace {

using namespace quenby::testing;
using namespace quenby::desktop::testing;

const std::filesystem::path kModule = BinaryPath("icons/tests/data") / "icons_test_module.dll";

void Settle() {
  for (int i = 0; i < 10; ++i) {
    PumpMessages();
    Sleep(10);
  }
  PumpMessages();
}

std::vector<std::pair<HWND, LONG>>* heard = nullptr;
void CALLBACK Hear(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG item, DWORD, DWORD) {
  if (heard && object == OBJID_CLIENT) heard->push_back({hwnd, item});
}

class DesktopAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* icon : {"windows.ico", "user.ico"}) {
      std::filesystem::copy_file(BinaryPath("assets/desktop") / icon, folder_ / icon);
    }
    std::ofstream(folder_ / "config.ini") << "[MAINCFG]\r\ncollection0=" << Narrow(kModule.wstring()) << "\r\n";
    for (int row = 0; row < kDesktopItemCount; ++row) SetBothValues(row, kModule.wstring() + L",0");
    window_ = std::make_unique<DesktopIconWindow>(picker_);
    ASSERT_TRUE(window_->Create(nullptr));
    window_->Show(SW_SHOW);
    SetWindowPos(window_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    Settle();
  }
  void TearDown() override {
    if (window_) window_->Destroy();
    window_.reset();
    PumpMessages();
  }
  HWND FirstPage() const { return window_->PageHandle(DesktopPage::First); }

  RegistryBackups backups_ = StartFromPlainDesktopItems();
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};
  ScriptedPrompts prompts_;
  ComApartment com_;
  library::LibraryIconPicker picker_;
  std::unique_ptr<DesktopIconWindow> window_;
};

}  // namespace

TEST_F(DesktopAccessibilityTest, TheRowsAreAListOfNamedItemsAndEveryButtonHasAName) {
  const std::vector<AccessibleNode> rows = AccessibleObjectsOf(FirstPage());
  ASSERT_EQ(rows.size(), 1u + kRowsPerPage);
  EXPECT_EQ(rows[0].role, ROLE_SYSTEM_LIST);
  for (int i = 1; i <= kRowsPerPage; ++i) {
    EXPECT_EQ(rows[i].role, ROLE_SYSTEM_LISTITEM) << i;
    EXPECT_EQ(rows[i].name, TextOf(window_->Rows()[i - 1].title)) << i;
    EXPECT_EQ(rows[i].description, TextOf(window_->Rows()[i - 1].caption)) << i;
    EXPECT_EQ(rows[i].defaultAction, L"更改图标") << i;
    EXPECT_EQ((rows[i].state & STATE_SYSTEM_SELECTED) != 0, i == 1) << i;
  }
  EXPECT_EQ(rows[1].name, L"My Computer");
  // The buttons, the page arrow among them, by the names a reader speaks.
  std::vector<std::wstring> buttons;
  for (const AccessibleNode& node : AccessibleTree(window_->Handle())) {
    wchar_t kind[32] = L"";
    GetClassNameW(node.window, kind, 32);
    if (_wcsicmp(kind, L"Button") != 0 || node.item != CHILDID_SELF) continue;
    EXPECT_NE(node.role, 0) << Narrow(node.name);
    buttons.push_back(node.name);
  }
  EXPECT_EQ(buttons, (std::vector<std::wstring>{L"更改图标(C)", L"默认图标(D)", L"下一页"}));  // without the &
  PostCommand(window_->Handle(), kPageButton);
  Settle();
  EXPECT_EQ(TextOf(GetDlgItem(window_->Handle(), kPageButton)), L"上一页");
}

TEST_F(DesktopAccessibilityTest, AReaderHearsTheSelectedRowAsTheKeysMoveIt) {
  std::vector<std::pair<HWND, LONG>> events;
  heard = &events;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Hear, GetCurrentProcessId(), 0,
                                       WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  SetFocus(FirstPage());
  for (const auto& [key, item] :
       {std::pair{WORD{VK_DOWN}, 2L}, std::pair{WORD{VK_END}, 8L}, std::pair{WORD{VK_UP}, 7L}}) {
    events.clear();
    KeyThroughLoop(window_->Handle(), key);
    Settle();
    ASSERT_FALSE(events.empty()) << key;
    EXPECT_EQ(events.back(), (std::pair<HWND, LONG>{FirstPage(), item})) << key;
    EXPECT_TRUE(AccessibleObjectsOf(FirstPage())[static_cast<std::size_t>(item)].state & STATE_SYSTEM_FOCUSED) << key;
  }
  UnhookWinEvent(hook);
  heard = nullptr;
}

// The arrows on a button move to the next button, never onto a label of
// the window, which has no groups.
TEST_F(DesktopAccessibilityTest, TheArrowsOnTheButtonsStayOnTabStops) {
  SetFocus(GetDlgItem(window_->Handle(), kChangeIconButton));
  for (WORD key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT}) {
    KeyThroughLoop(window_->Handle(), key);
    Settle();
    const HWND focus = GetFocus();
    ASSERT_TRUE(focus && IsChild(window_->Handle(), focus)) << key;
    EXPECT_TRUE(GetWindowLongPtrW(focus, GWL_STYLE) & WS_TABSTOP) << key << " " << Narrow(TextOf(focus));
  }
  KeyThroughLoop(window_->Handle(), VK_DOWN);
  EXPECT_NE(GetFocus(), GetDlgItem(window_->Handle(), kChangeIconButton));  // the arrows do move it
}

TEST_F(DesktopAccessibilityTest, InHighContrastTheWindowAndItsRowsTakeTheThemesColours) {
  for (const UINT dpi : {96u, 144u}) {
    if (dpi != window_->Dpi()) {
      RECT frame{0, 0, ScaleForDpi(501, dpi), ScaleForDpi(473, dpi)};
      AdjustWindowRectExForDpi(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_CONTROLPARENT, dpi);
      RECT suggested{40, 40, 40 + frame.right - frame.left, 40 + frame.bottom - frame.top};
      SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    SetFocus(FirstPage());
    for (const bool contrast : {true, false}) {
      std::optional<HighContrastTheme> theme;
      if (contrast) theme.emplace();
      SendMessageW(window_->Handle(), WM_SYSCOLORCHANGE, 0, 0);
      Settle();
      UpdateWindow(window_->Handle());
      WindowDC screen(nullptr);
      // The band of an unselected row, right of its texts, and the window's header.
      RECT page{};
      GetWindowRect(FirstPage(), &page);
      const COLORREF band = GetPixel(screen.get(), page.right - window_->Scale(4), page.top + window_->Scale(48 + 40));
      RECT client{};
      GetClientRect(window_->Handle(), &client);
      POINT header{client.right - 4, 4};
      ClientToScreen(window_->Handle(), &header);
      const COLORREF headerColour = GetPixel(screen.get(), header.x, header.y);
      // The selected row's frame, in the highlight.
      const COLORREF selectedEdge = GetPixel(screen.get(), page.left + 1, page.top + window_->Scale(24));
      if (contrast) {
        EXPECT_EQ(band, RGB(0, 0, 0)) << dpi;
        EXPECT_EQ(headerColour, RGB(0, 0, 0)) << dpi;
        EXPECT_EQ(selectedEdge, RGB(26, 235, 255)) << dpi;
      } else {
        EXPECT_EQ(band, kRowWhite) << dpi;
        EXPECT_NE(headerColour, RGB(0, 0, 0)) << dpi;
        EXPECT_EQ(selectedEdge, kRowSelected) << dpi;
      }
      EXPECT_TRUE(SaveScreenshot(
          {window_->Handle()},
          "desktop_icons_" + std::string(contrast ? "contrast_" : "normal_") + std::to_string(dpi) + ".bmp"));
    }
  }
}

}  // namespace quenby::desktop
