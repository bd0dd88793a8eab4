// What the window base answers by itself: typed mouse, key, focus, owner-draw
// and closing hooks, control colours, a body that drags the window or lets
// the mouse through, and tasks posted from other threads.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/testing/window_testing.h"
#include "platform/win/child_window.h"
#include "platform/win/controls.h"
#include "platform/win/handles.h"
#include "platform/win/window.h"

namespace quenby {
namespace {

constexpr COLORREF kBody = RGB(200, 210, 220);

// Records every hook it is given as one line; the left button and the keys
// A and Escape are handled, everything else is left to the system.
class RecordingWindow : public Window {
 public:
  std::vector<std::string> seen;
  bool keepOpen = false;
  HWND label = nullptr;
  HWND edit = nullptr;
  HWND button = nullptr;

 protected:
  WindowClass Class() const override { return {L"Quenby.Test.Recording", CS_DBLCLKS}; }
  WindowOptions Options() const override {
    return {.caption = L"Hooks", .clientSize = {200, 120}, .background = kBody};
  }
  void OnCreate() override {
    label = AddControl(WC_STATICW, L"", SS_LEFT, {10, 10, 80, 20}, 1);
    edit = AddControl(WC_EDITW, L"", ES_AUTOHSCROLL, {10, 40, 80, 20}, 2);
    button = AddControl(WC_BUTTONW, L"", BS_OWNERDRAW, {10, 70, 80, 20}, 3);
  }
  bool OnMouseDown(const MouseEvent& mouse) override { return Record("down", mouse); }
  bool OnMouseUp(const MouseEvent& mouse) override { return Record("up", mouse); }
  bool OnDoubleClick(const MouseEvent& mouse) override { return Record("double", mouse); }
  bool OnMouseMove(const MouseEvent& mouse) override {
    Record("move", mouse);
    return true;
  }
  bool OnMouseWheel(int delta, const MouseEvent& mouse) override {
    Record("wheel " + std::to_string(delta), mouse);
    return true;
  }
  void OnCaptureLost() override { seen.push_back("capture lost"); }
  bool OnKeyDown(UINT key) override {
    seen.push_back("key " + std::to_string(key));
    return key == 'A' || key == VK_ESCAPE;
  }
  UINT DialogKeys() const override { return DLGC_WANTARROWS; }
  void OnFocusChanged(bool gained) override { seen.push_back(gained ? "focus" : "no focus"); }
  bool OnContextMenu(HWND, POINT) override {
    seen.push_back("context menu");
    return true;
  }
  bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override {
    seen.push_back("draw " + std::to_string(id) + (item.hwndItem == button ? " button" : ""));
    return true;
  }
  bool OnClose() override {
    seen.push_back("close");
    return keepOpen;
  }
  void OnDestroy() override { seen.push_back("destroy"); }

 private:
  // "down left 5,7 shift": the hook, the button, the client point and the keys.
  bool Record(const std::string& hook, const MouseEvent& mouse) {
    static const char* const kButtons[] = {"", " left", " right", " middle"};
    seen.push_back(hook + kButtons[static_cast<int>(mouse.button)] + " " + std::to_string(mouse.at.x) + "," +
                   std::to_string(mouse.at.y) + (mouse.Shift() ? " shift" : "") + (mouse.Control() ? " ctrl" : ""));
    return mouse.button == MouseButton::Left;
  }
};

std::vector<std::string> Take(RecordingWindow& window) { return std::exchange(window.seen, {}); }

TEST(WindowHooksTest, MouseMessagesReachTheTypedHooksWithButtonPointAndKeys) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  struct Case {
    UINT message;
    WPARAM keys;
    std::string expected;
  };
  const std::vector<Case> cases{
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, "down left 5,7 shift"},
      {WM_LBUTTONUP, MK_CONTROL, "up left 5,7 ctrl"},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, "double left 5,7"},
      {WM_MBUTTONDOWN, MK_MBUTTON, "down middle 5,7"},
      {WM_MOUSEMOVE, 0, "move 5,7"},
  };
  for (const Case& c : cases) {
    testing::SendMouse(window.Handle(), c.message, {5, 7}, c.keys);
    EXPECT_EQ(Take(window), std::vector<std::string>{c.expected}) << c.expected;
  }
  // The wheel reports a screen point: the hook gets it in client pixels.
  POINT screen{30, 40};
  ClientToScreen(window.Handle(), &screen);
  SendMessageW(window.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA)),
               MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(Take(window), std::vector<std::string>{"wheel -120 30,40 shift"});
}

TEST(WindowHooksTest, AMouseHookThatDeclinesLeavesTheMessageToTheSystem) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  // A right release left to the system asks for the context menu, as it does
  // for a window without hooks; a handled left release does not.
  testing::SendMouse(window.Handle(), WM_RBUTTONUP, {5, 7});
  EXPECT_EQ(Take(window), (std::vector<std::string>{"up right 5,7", "context menu"}));
  testing::SendMouse(window.Handle(), WM_LBUTTONUP, {5, 7});
  EXPECT_EQ(Take(window), std::vector<std::string>{"up left 5,7"});
}

TEST(WindowHooksTest, KeysFocusCaptureDrawingAndClosingReachTheirHooks) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  window.Show();
  EXPECT_EQ(SendMessageW(window.Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  SetFocus(window.Handle());
  SetFocus(window.edit);
  EXPECT_EQ(Take(window), (std::vector<std::string>{"focus", "no focus"}));

  testing::PressKey(window.Handle(), 'A');
  EXPECT_EQ(Take(window), std::vector<std::string>{"key 65"});

  SetCapture(window.Handle());
  ReleaseCapture();
  EXPECT_EQ(Take(window), std::vector<std::string>{"capture lost"});

  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 3;
  item.hwndItem = window.button;
  EXPECT_EQ(SendMessageW(window.Handle(), WM_DRAWITEM, 3, reinterpret_cast<LPARAM>(&item)), TRUE);
  EXPECT_EQ(Take(window), std::vector<std::string>{"draw 3 button"});

  // A window that handles its closing stays; one that does not goes, and
  // tells its destroy hook.
  window.keepOpen = true;
  window.Close();
  EXPECT_TRUE(window.IsLoaded());
  window.keepOpen = false;
  window.Close();
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(Take(window), (std::vector<std::string>{"close", "close", "destroy"}));
}

// The brush a WM_CTLCOLOR* answer gives, with the DC's text and back colours.
struct ColourAnswer {
  COLORREF brush = CLR_INVALID;
  COLORREF text = CLR_INVALID;
  COLORREF back = CLR_INVALID;
  bool operator==(const ColourAnswer&) const = default;
};

ColourAnswer AskColours(HWND parent, UINT message, HWND control) {
  MemoryDC dc(CreateCompatibleDC(nullptr));
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(control)));
  LOGBRUSH info{};
  if (!brush || !GetObjectW(brush, sizeof(info), &info)) return {};
  return {info.lbColor, GetTextColor(dc.get()), GetBkColor(dc.get())};
}

TEST(WindowHooksTest, ControlColoursAreAnsweredByTheWindowAndFollowChanges) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  window.SetControlColours(window.label, RGB(255, 0, 0), RGB(0, 0, 128));
  window.SetControlColours(window.edit, RGB(0, 128, 0));  // on the window's own colour
  EXPECT_EQ(AskColours(window.Handle(), WM_CTLCOLORSTATIC, window.label),
            (ColourAnswer{RGB(0, 0, 128), RGB(255, 0, 0), RGB(0, 0, 128)}));
  EXPECT_EQ(AskColours(window.Handle(), WM_CTLCOLOREDIT, window.edit), (ColourAnswer{kBody, RGB(0, 128, 0), kBody}));

  // A new colour replaces the old one.
  window.SetControlColours(window.label, RGB(1, 2, 3), RGB(250, 240, 10));
  EXPECT_EQ(AskColours(window.Handle(), WM_CTLCOLORSTATIC, window.label),
            (ColourAnswer{RGB(250, 240, 10), RGB(1, 2, 3), RGB(250, 240, 10)}));

  // The label paints with it: its blank right end shows the background.
  RECT client{};
  GetClientRect(window.label, &client);
  MemoryDC dc(CreateCompatibleDC(nullptr));
  GdiBitmap canvas(CreateBitmap(client.right, client.bottom, 1, 32, nullptr));
  SelectGuard select(dc.get(), canvas.get());
  SendMessageW(window.label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT | PRF_ERASEBKGND);
  EXPECT_EQ(GetPixel(dc.get(), client.right - 2, client.bottom - 2), RGB(250, 240, 10));
}

// A child panel holding a label: colours given on the panel answer there,
// the others go on to the window that holds the panel.
class PanelWindow : public Window {
 public:
  Panel panel;
  HWND own = nullptr;
  HWND held = nullptr;

 protected:
  WindowClass Class() const override { return {L"Quenby.Test.PanelColours"}; }
  WindowOptions Options() const override { return {.caption = L"Panel", .clientSize = {200, 100}}; }
  void OnCreate() override {
    panel.Create(*this, {0, 0, 200, 100}, 5);
    own = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD, 0, 0, 50, 20, panel.Handle(), nullptr, nullptr, nullptr);
    held = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD, 0, 30, 50, 20, panel.Handle(), nullptr, nullptr, nullptr);
  }
};

TEST(WindowHooksTest, APanelAnswersItsOwnControlColoursAndPassesTheRestOn) {
  PanelWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  window.panel.SetControlColours(window.own, RGB(1, 1, 1), RGB(10, 20, 30));
  window.SetControlColours(window.held, RGB(2, 2, 2), RGB(40, 50, 60));
  EXPECT_EQ(AskColours(window.panel.Handle(), WM_CTLCOLORSTATIC, window.own),
            (ColourAnswer{RGB(10, 20, 30), RGB(1, 1, 1), RGB(10, 20, 30)}));
  EXPECT_EQ(AskColours(window.panel.Handle(), WM_CTLCOLORSTATIC, window.held),
            (ColourAnswer{RGB(40, 50, 60), RGB(2, 2, 2), RGB(40, 50, 60)}));
}

// A window whose body drags it, with a button and a label on it, and a child
// that lets the mouse through to it.
class DraggedWindow : public Window {
 public:
  HWND button = nullptr;
  HWND label = nullptr;

  class ClearChild : public ChildWindow {
   protected:
    WindowClass Class() const override { return {L"Quenby.Test.ClearChild", 0, false}; }
    ChildStyle Style() const override { return {0, 0, BodyMouse::PassesThrough}; }
  } clear;

 protected:
  WindowClass Class() const override { return {L"Quenby.Test.Dragged"}; }
  WindowOptions Options() const override {
    return {.caption = L"Dragged", .clientSize = {200, 120}, .body = BodyMouse::DragsWindow};
  }
  void OnCreate() override {
    button = AddControl(WC_BUTTONW, L"OK", BS_PUSHBUTTON, {10, 10, 80, 24}, 1);
    label = AddControl(WC_STATICW, L"Note", SS_LEFT, {10, 50, 80, 20}, 2);
    clear.Create(*this, {110, 10, 60, 60}, 3);
  }
};

POINT OnScreen(const Window& window, int x96, int y96) {
  POINT point{window.Scale(x96), window.Scale(y96)};
  ClientToScreen(window.Handle(), &point);
  return point;
}

LRESULT HitTest(HWND window, POINT screen) {
  return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

TEST(WindowHooksTest, ABodyThatDragsTheWindowIsACaptionWhereNoControlTakesTheMouse) {
  DraggedWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  SetWindowPos(window.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  const POINT body = OnScreen(window, 150, 100);
  const POINT onLabel = OnScreen(window, 40, 60);
  const POINT onButton = OnScreen(window, 40, 20);
  const POINT onClearChild = OnScreen(window, 140, 40);
  for (POINT point : {body, onLabel, onClearChild}) {
    EXPECT_EQ(WindowFromPoint(point), window.Handle());
    EXPECT_EQ(HitTest(window.Handle(), point), HTCAPTION);
  }
  EXPECT_EQ(WindowFromPoint(onButton), window.button);
  EXPECT_EQ(HitTest(window.clear.Handle(), onClearChild), HTTRANSPARENT);
  // The frame keeps its own parts.
  RECT frame{};
  GetWindowRect(window.Handle(), &frame);
  EXPECT_EQ(HitTest(window.Handle(), {frame.left + 2, frame.bottom + 40}), HTNOWHERE);

  // A window whose body is its own gets the mouse there as usual.
  RecordingWindow plain;
  ASSERT_TRUE(plain.Create(nullptr));
  SetWindowPos(plain.Handle(), HWND_TOP, 300, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  EXPECT_EQ(HitTest(plain.Handle(), OnScreen(plain, 150, 100)), HTCLIENT);
}

TEST(WindowHooksTest, TasksPostedFromAnotherThreadRunOnTheWindowsThreadInOrder) {
  RecordingWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  const DWORD uiThread = GetCurrentThreadId();
  std::vector<DWORD> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) window.PostTask([&] { ranOn.push_back(GetCurrentThreadId()); });
  });
  worker.join();
  EXPECT_TRUE(ranOn.empty());  // nothing runs before the window's thread reads its messages
  testing::PumpMessages();
  EXPECT_EQ(ranOn, std::vector<DWORD>(3, uiThread));

  // Tasks still waiting when the window goes are dropped.
  window.PostTask([&] { ranOn.push_back(0); });
  window.Destroy();
  window.PostTask([&] { ranOn.push_back(0); });
  testing::PumpMessages();
  EXPECT_EQ(ranOn.size(), 3u);
}

}  // namespace
}  // namespace quenby
