// The desktop icon window under Xvfb, on the real registry of the test
// prefix: selection and its colours, the two pages, the default-icon command,
// Esc, the hand-off with the icon library, and screenshots at 96 and 144 DPI.
#include "desktop/win/desktop_icon_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "desktop/tests/desktop_item_testing.h"
#include "desktop/tests/registry_backup.h"
#include "library/win/library_icon_picker.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/text.h"

namespace quenby::desktop {
namespace {

using namespace quenby::testing;
using namespace quenby::desktop::testing;

const std::filesystem::path kModule = BinaryPath("icons/tests/data") / "icons_test_module.dll";

// Lets the window's one-shot draw timer run.
void Settle() {
  for (int i = 0; i < 10; ++i) {
    PumpMessages();
    Sleep(10);
  }
  PumpMessages();
}

class DesktopIconWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* icon : {"windows.ico", "user.ico"}) {
      std::filesystem::copy_file(BinaryPath("assets/desktop") / icon, folder_ / icon);
    }
    // The library opens on the small test module, so that it opens fast.
    std::ofstream(folder_ / "config.ini") << "[MAINCFG]\r\ncollection0=" << Narrow(kModule.wstring()) << "\r\n";
    // Every row with an icon to draw.
    for (int row = 0; row < kDesktopItemCount; ++row) SetBothValues(row, kModule.wstring() + L",0");
    Open();
  }
  void Open() {
    window_ = std::make_unique<DesktopIconWindow>(picker_);
    ASSERT_TRUE(window_->Create(nullptr));
    window_->Show(SW_SHOWNOACTIVATE);
    Settle();
  }
  void TearDown() override {
    if (window_) window_->Destroy();
    window_.reset();
    PumpMessages();
  }

  // A click on the middle of a row of the page shown.
  void ClickRow(int row) {
    const HWND page = window_->PageHandle(row < kRowsPerPage ? DesktopPage::First : DesktopPage::Second);
    const POINT point{window_->Scale(150), window_->Scale((row % kRowsPerPage) * 48 + 24)};
    SendMouse(page, WM_LBUTTONDOWN, point, MK_LBUTTON);
    SendMouse(page, WM_LBUTTONUP, point);
    Settle();
  }
  void Push(int id) {
    PostCommand(window_->Handle(), id);
    Settle();
  }
  std::vector<int> ColouredRows() const {
    std::vector<int> rows;
    for (int row = 0; row < kDesktopItemCount; ++row) {
      if (window_->RowColour(row) != kRowWhite) rows.push_back(row);
    }
    return rows;
  }
  // The background of a row's icon box, beside the 32 x 32 icon.
  COLORREF IconBoxBackground(int row) const {
    return PixelOf(window_->Rows()[row].icon, window_->Scale(33) - 1, window_->Scale(33) - 1);
  }
  bool Visible(DesktopPage page) const { return IsWindowVisible(window_->PageHandle(page)); }

  testing::RegistryBackups backups_ = testing::StartFromPlainDesktopItems();
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};
  ScriptedPrompts prompts_;
  ComApartment com_;  // as in Tessera, for the library
  library::LibraryIconPicker picker_;
  std::unique_ptr<DesktopIconWindow> window_;
};

TEST_F(DesktopIconWindowTest, OpensOnTheFirstPageWithRowZeroSelectedAndDrawn) {
  EXPECT_EQ(TextOf(window_->Handle()), L"更改桌面图标...");
  EXPECT_TRUE(Visible(DesktopPage::First));
  EXPECT_FALSE(Visible(DesktopPage::Second));
  EXPECT_EQ(window_->SelectedDesktopItem(), 0);
  EXPECT_EQ(ColouredRows(), std::vector<int>{0});
  EXPECT_EQ(window_->RowColour(0), RGB(187, 216, 163));
  EXPECT_EQ(IconBoxBackground(0), RGB(187, 216, 163));
  EXPECT_EQ(IconBoxBackground(1), kRowWhite);
  // The timer drew the first page: names from their fallbacks, and the
  // second page keeps its "." until it is shown.
  EXPECT_EQ(TextOf(window_->Rows()[0].title), L"My Computer");
  EXPECT_EQ(TextOf(window_->Rows()[5].title), L"Recycle Bin (Filled)");
  EXPECT_EQ(TextOf(window_->Rows()[9].title), L".");
  for (int row = 0; row < 15; ++row) {
    EXPECT_NE(SendMessageW(window_->Rows()[row].state, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << row;
  }
  EXPECT_EQ(SendMessageW(window_->Rows()[15].state, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  for (int id : {kChangeIconButton, kDefaultIconButton}) EXPECT_NE(GetDlgItem(window_->Handle(), id), nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(window_->Handle(), kChangeIconButton)), L"更改图标(&C)");
  EXPECT_EQ(TextOf(GetDlgItem(window_->Handle(), kDefaultIconButton)), L"默认图标(&D)");
}

TEST_F(DesktopIconWindowTest, AClickMovesTheSelectionAndItsColour) {
  ClickRow(3);
  ClickRow(5);
  EXPECT_EQ(window_->SelectedDesktopItem(), 5);
  EXPECT_EQ(window_->HighlightedRow(), 5);
  EXPECT_EQ(ColouredRows(), std::vector<int>{5});
  EXPECT_EQ(IconBoxBackground(3), kRowWhite);
  EXPECT_EQ(IconBoxBackground(5), kRowSelected);
  // Clicks anywhere on a row, below its icon too, select it.
  const HWND page = window_->PageHandle(DesktopPage::First);
  SendMouse(page, WM_LBUTTONDOWN, {window_->Scale(300), window_->Scale(7 * 48 + 47)}, MK_LBUTTON);
  Settle();
  EXPECT_EQ(window_->SelectedDesktopItem(), 7);
}

TEST_F(DesktopIconWindowTest, ThePageButtonShowsTheSecondPageAndASecondPressTheFirst) {
  ClickRow(4);
  Push(kPageButton);
  EXPECT_EQ(window_->PageShown(), DesktopPage::Second);
  EXPECT_TRUE(Visible(DesktopPage::Second));
  EXPECT_FALSE(Visible(DesktopPage::First));
  // The selected position carries over and is shown on the new page.
  EXPECT_EQ(window_->SelectedDesktopItem(), 4);
  EXPECT_EQ(ColouredRows(), std::vector<int>{12});
  EXPECT_NE(TextOf(window_->Rows()[8].title), L".");  // drawn

  ClickRow(13);
  EXPECT_EQ(window_->SelectedDesktopItem(), 5);
  Push(kPageButton);
  EXPECT_EQ(window_->PageShown(), DesktopPage::First);
  EXPECT_TRUE(Visible(DesktopPage::First));
  EXPECT_FALSE(Visible(DesktopPage::Second));
  EXPECT_EQ(ColouredRows(), std::vector<int>{5});
}

TEST_F(DesktopIconWindowTest, DefaultIconRestoresTheSelectedRowOfThePageShown) {
  const std::wstring changed = L"C:\\Icons\\mine.ico,3";
  for (int row : {4, 6, 7, 12}) SetBothValues(row, changed);

  // Changed by someone else: nothing of this tool's to put back, and the user is told.
  ClickRow(7);
  Push(kDefaultIconButton);
  EXPECT_EQ(UserValue(7), changed);
  EXPECT_EQ(MachineValue(7), changed);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, kNothingToRestore);
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompts_.messages[0].owner, window_->Handle());

  // Row 12 on the second page is position 4: its own value comes back, row 4 keeps its own.
  Push(kPageButton);
  ClickRow(12);
  window_->TakeIcon({kModule, L" 1", 1, kModule.wstring() + L",1"});
  EXPECT_EQ(UserValue(12), kModule.wstring() + L",1");
  Push(kDefaultIconButton);
  EXPECT_EQ(UserValue(12), changed);
  EXPECT_EQ(MachineValue(12), changed);
  EXPECT_EQ(UserValue(4), changed);
  EXPECT_EQ(MachineValue(4), changed);
  EXPECT_EQ(prompts_.messages.size(), 1u);
}

TEST_F(DesktopIconWindowTest, DefaultIconAfterAnIconFromTheLibraryPutsEverythingBack) {
  const std::wstring before = ExportDesktopItemKeys();
  ClickRow(6);
  const std::wstring location = kModule.wstring() + L",1";
  window_->TakeIcon({kModule, L" 1", 1, location});
  window_->AfterIconTaken();
  Settle();
  EXPECT_EQ(UserValue(6), location);
  EXPECT_EQ(MachineValue(6), location);
  Push(kDefaultIconButton);
  EXPECT_EQ(ExportDesktopItemKeys(), before);
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(DesktopIconWindowTest, ALocationTooLongToReadBackIsRefusedWithAMessage) {
  const std::wstring before = ExportDesktopItemKeys();
  window_->TakeIcon({L"C:\\long.dll", L" 1", 1, L"C:\\" + std::wstring(250, L'x') + L".dll,1"});
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_NE(prompts_.messages[0].text.find(L"too long"), std::wstring::npos);
  EXPECT_EQ(ExportDesktopItemKeys(), before);
}

TEST_F(DesktopIconWindowTest, ViewingThePagesWritesNothing) {
  const std::wstring before = ExportDesktopItemKeys();
  for (int i = 0; i < 2; ++i) {
    Push(kPageButton);
    ClickRow(i == 0 ? 11 : 7);
    Push(kPageButton);
    ClickRow(3);
  }
  EXPECT_EQ(ExportDesktopItemKeys(), before);
}

TEST_F(DesktopIconWindowTest, DefaultIconOnRowFifteenWritesNothing) {
  const std::wstring changed = L"C:\\Icons\\mine.ico,3";
  SetBothValues(15, changed);  // the class of row 7
  Push(kPageButton);
  ClickRow(15);
  ASSERT_EQ(window_->SelectedDesktopItem(), 7);
  Push(kDefaultIconButton);
  EXPECT_EQ(UserValue(15), changed);
  EXPECT_EQ(UserValue(7), changed);
  EXPECT_TRUE(IsWindow(window_->Handle()));
}

// A key as the message loop hands it on: through the dialog navigation first.
void PressThroughDialogKeys(HWND window, HWND focus, WORD key) {
  MSG message{focus, WM_KEYDOWN, key, 1, 0, {}};
  if (!IsDialogMessageW(window, &message)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

TEST_F(DesktopIconWindowTest, TabReachesThePageShownAndTheArrowsMoveTheSelection) {
  const HWND window = window_->Handle();
  const HWND first = window_->PageHandle(DesktopPage::First);
  const HWND second = window_->PageHandle(DesktopPage::Second);
  // Tab goes on from the last button to the rows, and from the rows to the buttons.
  EXPECT_EQ(GetNextDlgTabItem(window, GetDlgItem(window, kPageButton), FALSE), first);
  EXPECT_EQ(GetNextDlgTabItem(window, first, FALSE), GetDlgItem(window, kChangeIconButton));
  SetFocus(GetDlgItem(window, kPageButton));
  PressThroughDialogKeys(window, GetFocus(), VK_TAB);
  ASSERT_EQ(GetFocus(), first);

  struct Step {
    WORD key;
    int row;
    DesktopPage page;
  };
  const Step steps[] = {
      {VK_DOWN, 1, DesktopPage::First},  {VK_END, 7, DesktopPage::First},
      {VK_DOWN, 8, DesktopPage::Second},  // the page turns at its edge
      {VK_DOWN, 9, DesktopPage::Second}, {VK_UP, 8, DesktopPage::Second},
      {VK_UP, 7, DesktopPage::First},    {VK_HOME, 0, DesktopPage::First},
      {VK_UP, 0, DesktopPage::First},    {VK_NEXT, 8, DesktopPage::Second},
      {VK_END, 15, DesktopPage::Second}, {VK_DOWN, 15, DesktopPage::Second},
      {VK_PRIOR, 7, DesktopPage::First},
  };
  for (const Step& step : steps) {
    PressThroughDialogKeys(window, window_->PageHandle(window_->PageShown()), step.key);
    Settle();
    EXPECT_EQ(window_->HighlightedRow(), step.row) << step.key;
    EXPECT_EQ(ColouredRows(), std::vector<int>{step.row}) << step.key;
    EXPECT_EQ(window_->PageShown(), step.page) << step.key;
    // The focus stays on the rows, on the page now shown.
    EXPECT_EQ(GetFocus(), step.page == DesktopPage::First ? first : second) << step.key;
  }
  EXPECT_EQ(window_->SelectedDesktopItem(), 7);
}

TEST_F(DesktopIconWindowTest, AClickOnARowGivesTheRowsTheKeyboard) {
  SetFocus(GetDlgItem(window_->Handle(), kChangeIconButton));
  ClickRow(2);
  EXPECT_EQ(GetFocus(), window_->PageHandle(DesktopPage::First));
  PressThroughDialogKeys(window_->Handle(), window_->PageHandle(DesktopPage::First), VK_DOWN);
  Settle();
  EXPECT_EQ(window_->SelectedDesktopItem(), 3);
}

TEST_F(DesktopIconWindowTest, EscClosesTheWindowFromItselfAndFromItsButtons) {
  for (int target : {0, int{kChangeIconButton}, int{kPageButton}}) {
    if (!window_->IsLoaded()) Open();
    const HWND focus = target ? GetDlgItem(window_->Handle(), target) : window_->Handle();
    PressKey(focus, VK_ESCAPE);
    Settle();
    EXPECT_FALSE(window_->IsLoaded()) << target;
  }
}

TEST_F(DesktopIconWindowTest, PressesOnTheNoteLabelAndTheBodyReachTheWindowToDragIt) {
  SetWindowPos(window_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  HWND label3 = nullptr;
  for (HWND label : Controls(window_->Handle(), L"Static")) {
    if (TextOf(label) == L"备注:") label3 = label;
  }
  ASSERT_NE(label3, nullptr);
  RECT r;
  GetWindowRect(label3, &r);
  EXPECT_EQ(WindowFromPoint({(r.left + r.right) / 2, (r.top + r.bottom) / 2}), window_->Handle());
  POINT body{window_->Scale(400), window_->Scale(300)};
  ClientToScreen(window_->Handle(), &body);
  EXPECT_EQ(WindowFromPoint(body), window_->Handle());
}

TEST_F(DesktopIconWindowTest, ADoubleClickOnANamePicksItsIconInTheLibrary) {
  ClickRow(2);
  // The name lets the mouse through to its row: a double click on it selects
  // the row and opens the library.
  const HWND page = window_->PageHandle(DesktopPage::First);
  const RECT title = PlaceInParent(window_->Rows()[6].title);
  POINT name{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
  POINT screen = name;
  ClientToScreen(page, &screen);
  SetWindowPos(window_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_EQ(WindowFromPoint(screen), page);
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    SendMouse(page, message, name, message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
  }
  Settle();
  EXPECT_EQ(window_->SelectedDesktopItem(), 6);
  library::IconLibraryWindow* library = picker_.Window();
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(IsWindowVisible(library->Handle()));
  EXPECT_EQ(GetWindow(library->Handle(), GW_OWNER), window_->Handle());
  EXPECT_EQ(library->PathLine(), kModule.wstring());

  // A double click on the library's third icon hands "path,2" to row 6.
  RECT third{};
  ASSERT_TRUE(ListView_GetItemRect(library->IconList(), 2, &third, LVIR_ICON));
  const LPARAM at = MAKELPARAM((third.left + third.right) / 2, (third.top + third.bottom) / 2);
  // Queued as the mouse queues them: the list tracks a press until its release.
  for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    PostMessageW(library->IconList(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
  }
  Settle();
  const std::wstring picked = kModule.wstring() + L",2";
  EXPECT_EQ(MachineValue(6), picked);
  EXPECT_EQ(UserValue(6), picked);
  EXPECT_EQ(picker_.Window(), nullptr);
  EXPECT_EQ(GetFocus(), window_->Handle());
  // The row shows the picked icon: the box is no longer plain background.
  bool drawn = false;
  for (int y = 0; y < 32 && !drawn; ++y) drawn = PixelOf(window_->Rows()[6].icon, 16, y) != kRowSelected;
  EXPECT_TRUE(drawn);
}

TEST_F(DesktopIconWindowTest, BothPagesLookRightAt96And144Dpi) {
  SetBothValues(1, kModule.wstring() + L",1");  // one row in its changed state
  for (UINT dpi : {96u, 144u}) {
    if (dpi != window_->Dpi()) {
      RECT frame{0, 0, ScaleForDpi(501, dpi), ScaleForDpi(473, dpi)};
      AdjustWindowRectExForDpi(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_CONTROLPARENT, dpi);
      RECT suggested{40, 40, 40 + frame.right - frame.left, 40 + frame.bottom - frame.top};
      SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    ASSERT_EQ(window_->Dpi(), dpi);
    RECT client;
    GetClientRect(window_->Handle(), &client);
    EXPECT_EQ(client.right, ScaleForDpi(501, dpi));
    // Every row's parts lie inside their row at every DPI.
    const RECT icon = PlaceInParent(window_->Rows()[3].icon);
    EXPECT_EQ(icon.left, ScaleForDpi(8, dpi));
    EXPECT_EQ(icon.top, ScaleForDpi(3 * 48 + 8, dpi));
    SetWindowPos(window_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetFocus(window_->PageHandle(DesktopPage::First));  // the selected row with its focus frame
    Settle();
    const std::string size = std::to_string(dpi);
    EXPECT_TRUE(SaveScreenshot({window_->Handle()}, "desktop_icons_first_page_" + size + ".bmp"));
    Push(kPageButton);
    EXPECT_TRUE(SaveScreenshot({window_->Handle()}, "desktop_icons_second_page_" + size + ".bmp"));
    Push(kPageButton);
  }
}

}  // namespace
}  // namespace quenby::desktop
