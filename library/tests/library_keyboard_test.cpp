// The icon library without a mouse and as a screen reader sees it: the tab
// order and the header's arrows, Enter and Space on the picture buttons, the
// shortcuts wherever the focus is, the context menus from the keyboard, the
// accessible objects of every command, and the window in high contrast.
#include "library/win/icon_library_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/testing/keyboard_testing.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/controls.h"
#include "platform/win/high_contrast.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

using namespace quenby::testing;

const std::filesystem::path kModule = BinaryPath("icons/tests/data") / "icons_test_module.dll";

std::vector<std::pair<HWND, LONG>>* heard = nullptr;
void CALLBACK Hear(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG item, DWORD, DWORD) {
  if (heard && object == OBJID_CLIENT) heard->push_back({hwnd, item});
}

class LibraryKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_.Path() / "config.ini") << "[MAINCFG]\r\ncollection0=" << Narrow(kModule.wstring()) << "\r\n";
    library_ = std::make_unique<IconLibraryWindow>();
    ASSERT_TRUE(library_->Create(nullptr));
    library_->Show(SW_SHOW);
    SetForegroundWindow(library_->Handle());
    PumpMessages();
    ASSERT_GT(library_->IconCount(), 1);
    ListViewControl(library_->IconList()).Select(0);
    PumpMessages();
  }
  void TearDown() override {
    OverrideHighContrast(std::nullopt);
    if (library_) library_->Destroy();
  }
  HWND Window() const { return library_->Handle(); }
  HWND Command(int id) const { return GetDlgItem(Window(), id); }
  // What the focus is on, as the table below names it.
  std::wstring Focused() const {
    const HWND focus = GetFocus();
    if (focus == library_->IconList()) return L"list";
    if (focus == library_->Grid().Handle()) return L"grid";
    if (focus && GetParent(focus) == Window()) return TextOf(focus);
    return L"?";
  }
  void Key(WORD key, Modifiers held = {}) { KeyThroughLoop(Window(), key, held); }

  ComApartment com_;
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};
  ScriptedPrompts prompts_;
  std::unique_ptr<IconLibraryWindow> library_;
};

}  // namespace

TEST_F(LibraryKeyboardTest, TabFollowsTheLayoutAndTheArrowsStayInTheHeader) {
  SetFocus(Command(kImportButton));
  struct Step {
    WORD key;
    bool shift;
    const wchar_t* focus;
  };
  const Step steps[] = {
      {VK_TAB, false, L"导出图标"},
      {VK_TAB, false, L"导出所有图标"},
      {VK_TAB, false, L"原创图标"},
      {VK_TAB, false, L"选择原创图标分类"},
      {VK_TAB, false, L"应用图标到..."},
      {VK_TAB, false, L"list"},
      {VK_TAB, false, L"grid"},
      {VK_TAB, false, L"输入"},
      {VK_TAB, true, L"grid"},
      {VK_TAB, true, L"list"},
      {VK_TAB, true, L"应用图标到..."},
      {VK_RIGHT, false, L"输入"},  // round within the header
      {VK_RIGHT, false, L"导出图标"},
      {VK_DOWN, false, L"导出所有图标"},
      {VK_LEFT, false, L"导出图标"},
      {VK_UP, false, L"输入"},
      {VK_LEFT, false, L"应用图标到..."},
  };
  for (const Step& step : steps) {
    Key(step.key, {.shift = step.shift});
    EXPECT_EQ(Focused(), step.focus) << "after key " << step.key << (step.shift ? " with Shift" : "");
  }
}

TEST_F(LibraryKeyboardTest, EnterOrSpaceOnTheFocusedButtonRunsIt) {
  // The collections button and its arrow open the collections' menu; Esc closes it.
  for (int id : {kCollectionButton, kCollectionArrow}) {
    for (WORD key : {VK_RETURN, VK_SPACE}) {
      SetFocus(Command(id));
      PopupMenuWatcher menu;
      Key(key);
      menu.Finish();
      ASSERT_TRUE(menu.Opened()) << id << " " << key;
      ASSERT_FALSE(menu.Items().empty());
      EXPECT_EQ(menu.Items()[0], L"XP文件夹图标");
      EXPECT_TRUE(IsWindow(Window()));
    }
  }
  // Enter on 导出图标 asks where to save the chosen icon.
  SetFocus(Command(kExportButton));
  Key(VK_RETURN);
  EXPECT_EQ(prompts_.saveRequests.size(), 1u);
  // Space pressed shows the button down until it is let go.
  auto& exportAll = *reinterpret_cast<PictureButton*>(GetWindowLongPtrW(Command(kExportAllButton), GWLP_USERDATA));
  SetFocus(Command(kExportAllButton));
  SendMessageW(Command(kExportAllButton), WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(exportAll.IsPressed());
  SendMessageW(Command(kExportAllButton), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(exportAll.IsPressed());  // leaving it lets it up without a click
}

TEST_F(LibraryKeyboardTest, ShortcutsWorkWhereverTheFocusIs) {
  for (int id : {kImportButton, kApplyButton}) {
    SetFocus(Command(id));
    const std::size_t opens = prompts_.openRequests.size();
    const std::size_t saves = prompts_.saveRequests.size();
    Key('O', {.control = true});
    EXPECT_EQ(prompts_.openRequests.size(), opens + 1) << "Ctrl+O at " << id;
    Key('S', {.control = true});
    EXPECT_EQ(prompts_.saveRequests.size(), saves + 1) << "Ctrl+S at " << id;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    Key('C', {.control = true});
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_HDROP)) << "Ctrl+C at " << id;
  }
  // The grid keeps its own keys: Ctrl+A there selects every image.
  SetFocus(library_->Grid().Handle());
  Key('A', {.control = true});
  for (int i = 1; i <= library_->Grid().ItemCount(); ++i) EXPECT_TRUE(library_->Grid().Selected(i)) << i;
}

// Enter on an icon of the list hands it to the window that asked, as a
// double click does; with nobody asking it does nothing.
TEST_F(LibraryKeyboardTest, EnterOnAnIconHandsItOn) {
  SetFocus(library_->IconList());
  ListView_SetItemState(library_->IconList(), 1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  PumpMessages();
  Key(VK_RETURN);
  EXPECT_TRUE(IsWindow(Window()));  // opened without a requester: nothing to hand on, nothing closes

  struct Requester : IconPickRequester {
    void TakeIcon(const PickedIcon& icon) override { taken.push_back(icon.indexText); }
    void AfterIconTaken() override {}
    void PickerClosed() override {}
    std::vector<std::wstring> taken;
  } requester;
  library_->Destroy();
  library_ = std::make_unique<IconLibraryWindow>(&requester);
  ASSERT_TRUE(library_->Create(nullptr));
  library_->Show(SW_SHOW);
  PumpMessages();
  ListViewControl(library_->IconList()).Select(1);
  SetFocus(library_->IconList());
  ListView_SetItemState(library_->IconList(), 1, LVIS_FOCUSED, LVIS_FOCUSED);
  PumpMessages();
  const HWND window = Window();
  KeyThroughLoop(window, VK_RETURN);
  ASSERT_EQ(requester.taken.size(), 1u);
  EXPECT_EQ(requester.taken[0], L" 1");  // the focused icon
  EXPECT_FALSE(library_->IsLoaded());    // handed on, the library closed
}

TEST_F(LibraryKeyboardTest, TheMenuKeyAndShiftF10OpenTheContextMenuAtTheFocusedItem) {
  ListViewControl(library_->IconList()).Select(1);
  SetFocus(library_->IconList());
  ListView_SetItemState(library_->IconList(), 1, LVIS_FOCUSED, LVIS_FOCUSED);
  RECT item{};
  ListView_GetItemRect(library_->IconList(), 1, &item, LVIR_ICON);
  MapWindowPoints(library_->IconList(), nullptr, reinterpret_cast<POINT*>(&item), 2);
  for (const auto& [key, held] :
       {std::pair{WORD{VK_APPS}, Modifiers{}}, std::pair{WORD{VK_F10}, Modifiers{.shift = true}}}) {
    PopupMenuWatcher menu;
    Key(key, held);
    menu.Finish();
    ASSERT_TRUE(menu.Opened()) << key;
    EXPECT_EQ(menu.Items().front(), L"导出图标...");
    EXPECT_NE(std::find(menu.Items().begin(), menu.Items().end(), L"扫描文件夹(&F)..."), menu.Items().end());
    // Opened at the middle of the focused item's picture.
    EXPECT_NEAR(menu.Place().left, (item.left + item.right) / 2, 2) << key;
    EXPECT_NEAR(menu.Place().top, (item.top + item.bottom) / 2, 2) << key;
  }
  // From the grid, the grid's menu; its first item exports the chosen images.
  SetFocus(library_->Grid().Handle());
  PopupMenuWatcher gridMenu(1);
  Key(VK_APPS);
  gridMenu.Finish();
  ASSERT_TRUE(gridMenu.Opened());
  EXPECT_EQ(gridMenu.Items().front(), L"导出图标...");
  EXPECT_EQ(prompts_.saveRequests.size(), 1u);
  // The buttons have no context menu.
  SetFocus(Command(kImportButton));
  PopupMenuWatcher none(-1, std::chrono::milliseconds(500));
  Key(VK_APPS);
  none.Finish();
  EXPECT_FALSE(none.Opened());
}

TEST_F(LibraryKeyboardTest, EveryCommandHasANameARoleAndADefaultAction) {
  std::map<std::wstring, AccessibleNode> buttons;
  for (const AccessibleNode& node : AccessibleTree(Window())) {
    if (node.role == ROLE_SYSTEM_PUSHBUTTON) buttons[node.name] = node;
  }
  for (const wchar_t* name :
       {L"输入", L"导出图标", L"导出所有图标", L"原创图标", L"选择原创图标分类", L"应用图标到..."}) {
    ASSERT_TRUE(buttons.count(name)) << Narrow(name);
    const AccessibleNode& node = buttons[name];
    EXPECT_EQ(node.defaultAction, L"按下") << Narrow(name);
    EXPECT_TRUE(node.state & STATE_SYSTEM_FOCUSABLE) << Narrow(name);
    RECT frame{};
    GetWindowRect(node.window, &frame);
    EXPECT_TRUE(EqualRect(&frame, &node.bounds)) << Narrow(name);
  }
  // The grid: a list of its images, named by their captions, the selection in their states.
  SetFocus(library_->Grid().Handle());
  Key('A', {.control = true});
  const std::vector<AccessibleNode> grid = AccessibleObjectsOf(library_->Grid().Handle());
  ASSERT_EQ(grid.size(), static_cast<std::size_t>(library_->Grid().ItemCount()) + 1);
  EXPECT_EQ(grid[0].role, ROLE_SYSTEM_LIST);
  EXPECT_EQ(grid[0].name, L"图像");
  for (std::size_t i = 1; i < grid.size(); ++i) {
    EXPECT_EQ(grid[i].role, ROLE_SYSTEM_LISTITEM) << i;
    EXPECT_NE(grid[i].name.find(L" x "), std::wstring::npos) << i;
    EXPECT_TRUE(grid[i].state & STATE_SYSTEM_SELECTED) << i;
  }
  // The focus and a greyed command show in the state.
  SetFocus(Command(kExportButton));
  EXPECT_TRUE(AccessibleObjectsOf(Command(kExportButton))[0].state & STATE_SYSTEM_FOCUSED);
  library_->DisableApply();
  EXPECT_TRUE(AccessibleObjectsOf(Command(kApplyButton))[0].state & STATE_SYSTEM_UNAVAILABLE);
}

// Tab onto a button and the arrows through the grid's images are heard as focus moves.
TEST_F(LibraryKeyboardTest, AReaderHearsTheFocusMoveOverButtonsAndImages) {
  std::vector<std::pair<HWND, LONG>> events;
  heard = &events;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, Hear, GetCurrentProcessId(), 0,
                                       WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  SetFocus(Command(kImportButton));
  Key(VK_TAB);
  PumpMessages();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), (std::pair<HWND, LONG>{Command(kExportButton), CHILDID_SELF}));
  ASSERT_GE(library_->Grid().ItemCount(), 2);
  SetFocus(library_->Grid().Handle());
  const int first = library_->Grid().FocusItem();
  events.clear();
  Key(first < library_->Grid().ItemCount() ? VK_DOWN : VK_UP);
  PumpMessages();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().first, library_->Grid().Handle());
  EXPECT_EQ(events.back().second, library_->Grid().FocusItem());
  EXPECT_NE(library_->Grid().FocusItem(), first);
  UnhookWinEvent(hook);
  heard = nullptr;
}

TEST_F(LibraryKeyboardTest, AScreenReadersDefaultActionPressesTheButton) {
  IAccessible* object = nullptr;
  constexpr GUID kAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
  ASSERT_EQ(AccessibleObjectFromWindow(Command(kExportButton), static_cast<DWORD>(OBJID_CLIENT), kAccessible,
                                       reinterpret_cast<void**>(&object)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  EXPECT_EQ(object->accDoDefaultAction(self), S_OK);
  EXPECT_TRUE(prompts_.saveRequests.empty());  // queued: the reader's call returns first
  PumpMessages();
  EXPECT_EQ(prompts_.saveRequests.size(), 1u);
  // Kept past the window's end, the object answers that it is gone.
  library_->Destroy();
  VARIANT role{};
  EXPECT_EQ(object->get_accRole(self, &role), CO_E_OBJNOTCONNECTED);
  object->Release();
}

// The header's band and buttons in the theme's colours, and back; a focused
// button shows its focus rectangle in either look.
TEST_F(LibraryKeyboardTest, InHighContrastTheHeaderTakesTheSystemColours) {
  SetFocus(Command(kImportButton));
  for (const UINT dpi : {96u, 144u}) {
    if (dpi != library_->Dpi()) {
      RECT suggested{20, 20, 20 + ScaleForDpi(660, dpi), 20 + ScaleForDpi(510, dpi)};
      SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    for (const bool contrast : {true, false}) {
      std::optional<HighContrastTheme> theme;
      if (contrast) theme.emplace();
      SendMessageW(Window(), WM_SYSCOLORCHANGE, 0, 0);
      UpdateWindow(Window());
      PumpMessages();
      WindowDC screen(nullptr);
      RECT button{};
      GetWindowRect(Command(kExportButton), &button);
      RECT client{};
      GetClientRect(Window(), &client);
      POINT band{client.right - 4, library_->Scale(20)};
      ClientToScreen(Window(), &band);
      const COLORREF face = GetPixel(screen.get(), button.left + 1, button.bottom - 3);
      const COLORREF bandColour = GetPixel(screen.get(), band.x, band.y);
      // The list, a system control, is told to take the theme's colours too.
      const COLORREF list = ListView_GetBkColor(library_->IconList());
      if (contrast) {
        EXPECT_EQ(face, RGB(0, 0, 0)) << dpi;
        EXPECT_EQ(bandColour, RGB(0, 0, 0)) << dpi;
        EXPECT_EQ(list, RGB(0, 0, 0)) << dpi;
      } else {
        EXPECT_EQ(face, RGB(236, 241, 248)) << dpi;
        EXPECT_NE(bandColour, RGB(0, 0, 0)) << dpi;
        EXPECT_EQ(list, GetSysColor(COLOR_WINDOW)) << dpi;
      }
      // The focus rectangle: dotted pixels on the face, inside the edge.
      RECT focused{};
      GetWindowRect(Command(kImportButton), &focused);
      int dots = 0;
      for (int x = focused.left + 2; x < focused.right - 2; ++x) {
        dots += GetPixel(screen.get(), x, focused.top + 2) != GetPixel(screen.get(), focused.left + 1, focused.top + 1);
      }
      EXPECT_GT(dots, (focused.right - focused.left) / 4) << dpi << (contrast ? " contrast" : " normal");
      EXPECT_TRUE(SaveScreenshot({Window()}, "library_keyboard_" + std::string(contrast ? "contrast_" : "normal_") +
                                                 std::to_string(dpi) + ".bmp"));
    }
  }
}

}  // namespace quenby::library
