// Child controls, reflection, panels and the layout hook of the window base.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/win/child_window.h"
#include "platform/win/controls.h"
#include "platform/win/window.h"
#include "platform/testing/window_testing.h"

namespace quenby {
namespace {

constexpr int kSwatchId = 40;
constexpr int kPanelId = 41;
constexpr int kPanelButtonId = 42;

// A control of our own: it raises its events from the notifications that its
// parent reflects to it.
class Swatch : public ChildWindow {
 public:
  std::function<void()> onClick;
  std::function<void(UINT)> onNotify;

 protected:
  // The class name is checked by the first test through GetClassNameW.
  WindowClass Class() const override { return {L"Quenby.Test.Swatch", CS_DBLCLKS, false}; }
  // Without a callback for the message this returns nullopt, so the notification is left to the
  // parent instead of being swallowed.
  std::optional<LRESULT> OnReflected(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && onClick) {
      onClick();
      return 0;
    }
    if (message == WM_NOTIFY && onNotify) {
      onNotify(reinterpret_cast<NMHDR*>(lParam)->code);
      // Unlike the 0 returned for a click, 7 is easy to recognise when the test checks that the
      // answer travels back through the parent.
      return 7;
    }
    return std::nullopt;
  }
};

// A sizable window whose layout fills the client area: a list above, a button
// in the bottom-right corner, both 8 pixels from the edges.
class LayoutWindow : public Window {
 public:
  Swatch swatch;
  Panel panel;
  HWND list = nullptr;
  HWND button = nullptr;
  HWND panelButton = nullptr;
  int layouts = 0;
  int ownerCommands = 0;
  int panelClicks = 0;

  // For a 320 x 240 client this gives {8, 8, 304, 191}, so the list ends at 312 across and 199
  // down. ButtonRect then gives {237, 207, 75, 25}, which leaves 8 units between the two and 8 to
  // the right and bottom edges.
  static Rect96 ListRect(Size96 client) { return {8, 8, client.width - 16, client.height - 49}; }
  static Rect96 ButtonRect(Size96 client) { return {client.width - 83, client.height - 33, 75, 25}; }

 protected:
  WindowClass Class() const override { return {L"Quenby.Test.Layout"}; }
  // All sizes here are client sizes in 96-DPI units. The DPI test scales them and adds the frame
  // before it compares them with the tracking limits.
  WindowOptions Options() const override {
    return {.caption = L"Layout window",
            .clientSize = {320, 240},
            .style = WS_OVERLAPPEDWINDOW,
            .minClientSize = {200, 150},
            .maxClientSize = {800, 600}};
  }
  void OnCreate() override {
    // The list and the button start with empty rectangles because OnLayout gives them their
    // places. The swatch and the panel get fixed rectangles and are not touched by OnLayout.
    list = AddControl(WC_LISTVIEWW, L"", LVS_REPORT, {}, 10);
    button = AddControl(WC_BUTTONW, L"OK", BS_PUSHBUTTON, {}, 11);
    swatch.Create(*this, {8, 8, 40, 20}, kSwatchId);
    panel.Create(*this, {60, 8, 100, 40}, kPanelId);
    // The button's parent is the panel, so its WM_COMMAND goes to the panel and not to this
    // window. The panel must therefore already have its handle.
    panelButton = CreateWindowExW(0, WC_BUTTONW, L"Page", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 60, 20,
                                  panel.Handle(), reinterpret_cast<HMENU>(kPanelButtonId), nullptr, nullptr);
    // Registered on the window, not on the panel: the handler runs only if the panel passes the
    // command on.
    OnClick(kPanelButtonId, [this] { ++panelClicks; });
  }
  // Both rectangles derive from the current client size, so the same code serves creation,
  // resizing and a DPI change.
  void OnLayout() override {
    ++layouts;
    const Size96 client = ClientSize96();
    MoveControl(list, ListRect(client));
    MoveControl(button, ButtonRect(client));
  }
  // Counts the commands that get as far as this window. The reflection test expects none, as the
  // swatch answers its own.
  bool OnCommand(int, int, HWND) override {
    ++ownerCommands;
    return true;
  }
};

// Compares all four edges in pixels. The expected rectangle goes through the window's own
// ScaleRect, so both sides round alike, and the DPI is printed with a failure.
void ExpectPlaced(const LayoutWindow& window, HWND control, const Rect96& rect96) {
  const RECT expected = window.ScaleRect(rect96);
  const RECT actual = testing::PlaceInParent(control);
  EXPECT_EQ(actual.left, expected.left) << "at " << window.Dpi();
  EXPECT_EQ(actual.top, expected.top) << "at " << window.Dpi();
  EXPECT_EQ(actual.right, expected.right) << "at " << window.Dpi();
  EXPECT_EQ(actual.bottom, expected.bottom) << "at " << window.Dpi();
}

TEST(WindowLayerTest, ReflectedCommandAndNotifyReachTheChildObjectAndRaiseItsEvents) {
  LayoutWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  int clicks = 0;
  UINT notified = 0;
  window.swatch.onClick = [&] { ++clicks; };
  window.swatch.onNotify = [&](UINT code) { notified = code; };
  HWND swatch = window.swatch.Handle();
  wchar_t className[64] = L"";
  GetClassNameW(swatch, className, 64);
  EXPECT_STREQ(className, L"Quenby.Test.Swatch");
  EXPECT_EQ(GetDlgCtrlID(swatch), kSwatchId);

  // The messages are sent to the parent, just as a real control would send them. WM_COMMAND names
  // the control in lParam and WM_NOTIFY in the header's hwndFrom.
  SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(kSwatchId, BN_CLICKED), reinterpret_cast<LPARAM>(swatch));
  NMHDR header{swatch, static_cast<UINT_PTR>(kSwatchId), NM_DBLCLK};
  const LRESULT answer = SendMessageW(window.Handle(), WM_NOTIFY, kSwatchId, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(notified, static_cast<UINT>(NM_DBLCLK));
  EXPECT_EQ(answer, 7);                // the child's answer goes back to the sender
  EXPECT_EQ(window.ownerCommands, 0);  // the parent never saw what the child handled
}

TEST(WindowLayerTest, APanelForwardsItsButtonsClickToTheWindowThatHoldsIt) {
  LayoutWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  wchar_t className[64] = L"";
  GetClassNameW(window.panel.Handle(), className, 64);
  EXPECT_STREQ(className, L"Quenby.Panel");
  // The click travels from the button to the panel, which sends it on to its own parent, where the
  // handler set in OnCreate counts it. A count of exactly 1 also rules out a double delivery.
  ButtonControl(window.panelButton).Click();
  EXPECT_EQ(window.panelClicks, 1);
}

TEST(WindowLayerTest, LayoutHookPlacesControlsAtEveryDpiAndAfterResizing) {
  LayoutWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  EXPECT_GE(window.layouts, 1);  // ran at creation
  for (const UINT dpi : {96u, 120u, 144u}) {
    // A window already at this DPI keeps the size it was created with, and the checks below still
    // run on it.
    if (dpi != window.Dpi()) {
      // Starts from the scaled client size, 480 x 360 at 144 DPI, and lets the system add the
      // frame. The adjusted left and top become negative, so the outer size is right minus left
      // and bottom minus top.
      RECT frame{0, 0, ScaleForDpi(320, dpi), ScaleForDpi(240, dpi)};
      AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi);
      RECT suggested{10, 10, 10 + frame.right - frame.left, 10 + frame.bottom - frame.top};
      SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    ASSERT_EQ(window.Dpi(), dpi);
    const Size96 client = window.ClientSize96();
    EXPECT_NEAR(client.width, 320, 1) << dpi;
    ExpectPlaced(window, window.list, LayoutWindow::ListRect(client));
    ExpectPlaced(window, window.button, LayoutWindow::ButtonRect(client));
    ExpectPlaced(window, window.swatch.Handle(), {8, 8, 40, 20});  // our own child scales too

    // The tracking limits are the client limits at this DPI, frame included.
    MINMAXINFO limits{};
    SendMessageW(window.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // At 144 DPI the smallest client is 300 x 225 pixels and the largest 1200 x 900, each before
    // the frame is added.
    RECT minimum{0, 0, ScaleForDpi(200, dpi), ScaleForDpi(150, dpi)};
    AdjustWindowRectExForDpi(&minimum, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi);
    EXPECT_EQ(limits.ptMinTrackSize.x, minimum.right - minimum.left) << dpi;
    EXPECT_EQ(limits.ptMinTrackSize.y, minimum.bottom - minimum.top) << dpi;
    RECT maximum{0, 0, ScaleForDpi(800, dpi), ScaleForDpi(600, dpi)};
    AdjustWindowRectExForDpi(&maximum, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, dpi);
    EXPECT_EQ(limits.ptMaxTrackSize.x, maximum.right - maximum.left) << dpi;
  }

  // A resize within the limits lays the controls out for the new size.
  const int before = window.layouts;
  // The window is still at 144 DPI from the last pass. An outer size of 700 x 500 pixels lies
  // between the limits and differs from the present size, so the layout has to run again.
  SetWindowPos(window.Handle(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_GT(window.layouts, before);
  const Size96 client = window.ClientSize96();
  ExpectPlaced(window, window.list, LayoutWindow::ListRect(client));
  ExpectPlaced(window, window.button, LayoutWindow::ButtonRect(client));
  testing::PumpMessages();
}

TEST(WindowLayerTest, AChildDestroyedBeforeItsParentLeavesNothingBehind) {
  LayoutWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  // Destroys only the window; the swatch object lives on as a member. WM_NCDESTROY makes it leave
  // the parent's lists, which the rescaling below depends on.
  DestroyWindow(window.swatch.Handle());
  EXPECT_FALSE(window.swatch.IsLoaded());
  // Rescaling the parent must not touch the destroyed child.
  RECT suggested{0, 0, 600, 500};
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window.Dpi(), 144u);
  // And a fresh child can take its place.
  EXPECT_TRUE(window.swatch.Create(window, {8, 8, 40, 20}, kSwatchId));
  // At 144 DPI the new swatch covers 12, 12 to 72, 42, so it took the parent's changed DPI when it
  // was created.
  ExpectPlaced(window, window.swatch.Handle(), {8, 8, 40, 20});
}

TEST(WindowLayerTest, ModalRunReturnsTheResultItWasEndedWith) {
  LayoutWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  // A timer callback must be a lambda without captures, so it reaches the window through a static
  // pointer.
  static LayoutWindow* running;
  running = &window;
  // The timer is set before ShowModal because that call does not return until the run ends. The
  // callback fires from inside the modal loop and stops its timer first, so it runs once.
  SetTimer(window.Handle(), 1, 10, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    running->EndModal(IDYES);
  });
  EXPECT_EQ(window.ShowModal(), IDYES);
  EXPECT_FALSE(window.IsLoaded());
}

TEST(WindowLayerTest, ControlViewsReadBackWhatTheyWrite) {
  LayoutWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  ListViewControl list(window.list);
  list.InsertColumn(0, L"名称", 100);
  EXPECT_EQ(list.InsertItem(0, L"#1", -1, 11), 0);
  EXPECT_EQ(list.InsertItem(1, L"图标 2", -1, 22), 1);
  // Changes the text of the second row only; its data, 22, must survive.
  list.SetItemText(1, 0, L"图标二");
  list.Select(1);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.ItemText(1), L"图标二");
  EXPECT_EQ(list.ItemData(1), 22);
  EXPECT_EQ(list.Selected(), 1);
  list.SetView(LV_VIEW_ICON);
  EXPECT_EQ(list.View(), static_cast<DWORD>(LV_VIEW_ICON));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);

  Menu popup(CreatePopupMenu());
  MenuView menu(popup.get());
  menu.Append(5, L"&Open...");
  menu.AppendSeparator();
  menu.Enable(5, false);
  // The separator counts as an item, while 5 is a command id and not a position.
  EXPECT_EQ(menu.Count(), 2);
  EXPECT_FALSE(menu.IsEnabled(5));

  // The controls from here on are children of the window, so the system destroys them with it.
  ButtonControl check(CreateWindowExW(0, WC_BUTTONW, L"", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, window.Handle(),
                                      nullptr, nullptr, nullptr));
  check.SetChecked(true);
  EXPECT_TRUE(check.IsChecked());
  TrackbarControl slider(
      CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD, 0, 0, 100, 20, window.Handle(), nullptr, nullptr, nullptr));
  // The range comes first: a trackbar starts with 0 to 100 and would not hold -40.
  slider.SetRange(-100, 100);
  slider.SetPosition(-40);
  EXPECT_EQ(slider.Position(), -40);
  EditControl edit(
      CreateWindowExW(0, WC_EDITW, L"", WS_CHILD, 0, 0, 100, 20, window.Handle(), nullptr, nullptr, nullptr));
  edit.SetText(L"C:\\图标\\a.ico");
  EXPECT_EQ(edit.Text(), L"C:\\图标\\a.ico");
  ComboBoxControl combo(CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 200,
                                        window.Handle(), nullptr, nullptr, nullptr));
  EXPECT_EQ(combo.Selected(), -1);
  // The box has no CBS_SORT style, so strings keep the order in which they are added and get the
  // indexes 0 and 1.
  EXPECT_EQ(combo.AddString(L"c: [系统]", L'C'), 0);
  EXPECT_EQ(combo.AddString(L"d:", L'D'), 1);
  combo.Select(1);
  EXPECT_EQ(combo.Count(), 2);
  EXPECT_EQ(combo.Selected(), 1);
  EXPECT_EQ(combo.ItemData(combo.Selected()), L'D');
  // Selecting -1 clears the selection, which then reads as -1 again.
  combo.Select(-1);
  EXPECT_EQ(combo.Selected(), -1);
}

}  // namespace
}  // namespace quenby
