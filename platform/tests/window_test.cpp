/*
 * Checks the life of a top-level window: creation, scaling, error handling, modal running and
 * destruction. One small window class serves the tests, with switches that make it throw while it
 * is created or while it handles a message. Most tests create a window, send it real messages and
 * then compare what the system reports with the object's state. Errors are read from scripted
 * prompts instead of message boxes.
 */
#include "platform/win/window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_testing.h"

namespace quenby {
namespace {

// Private messages from the WM_APP range, which the system itself does not use, so only the tests
// trigger these throws.
constexpr UINT kThrowObjectError = WM_APP + 1;
constexpr UINT kThrowOther = WM_APP + 2;
// The width of 75 becomes 112.5 at 144 DPI, which makes the DPI test cover rounding too.
constexpr Rect96 kButtonRect{10, 20, 75, 23};

class TestWindow : public Window {
 public:
  explicit TestWindow(bool failCreate = false) : failCreate_(failCreate) {}
  HWND button = nullptr;
  int dpiChanges = 0;

 protected:
  WindowOptions Options() const override { return {.caption = L"Test window", .clientSize = {300, 200}}; }
  void OnCreate() override {
    // Thrown before the button exists, so creation has to fail with the window half built.
    if (failCreate_) throw ObjectError(ObjectErrorNumber(1), "cannot create", "Test.Window");
    button = AddControl(WC_BUTTONW, L"OK", BS_PUSHBUTTON, kButtonRect, IDOK);
  }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kThrowObjectError) throw ObjectError(ObjectErrorNumber(5), "broken picture", "Test.Window");
    // An int is no std::exception, so only a handler that catches everything stops it.
    if (message == kThrowOther) throw 42;
    return Window::OnMessage(message, wParam, lParam);
  }
  void OnDpiChanged() override { ++dpiChanges; }

 private:
  bool failCreate_;
};

TEST(WindowTest, ClientSizeAndControlsFollowTheWindowDpi) {
  TestWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  RECT client;
  GetClientRect(window.Handle(), &client);
  EXPECT_EQ(client.right, window.Scale(300));
  EXPECT_EQ(client.bottom, window.Scale(200));
  const RECT expected = window.ScaleRect(kButtonRect);
  const RECT actual = testing::PlaceInParent(window.button);
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
}

TEST(WindowTest, DpiChangeMovesControlsAndTakesTheSuggestedRect) {
  TestWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  // 460 x 330 pixels at a new position, chosen by the test and not computed from the client size:
  // the window has to take it as given.
  RECT suggested{50, 60, 50 + 460, 60 + 330};
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(window.Dpi(), 144u);
  EXPECT_EQ(window.dpiChanges, 1);
  const RECT button = testing::PlaceInParent(window.button);
  EXPECT_EQ(button.left, 15);                  // 10 at 144 DPI
  EXPECT_EQ(button.top, 30);                   // 20
  EXPECT_EQ(button.right - button.left, 113);  // 75 -> 112.5
  RECT frame;
  GetWindowRect(window.Handle(), &frame);
  EXPECT_EQ(frame.left, 50);
  EXPECT_EQ(frame.right - frame.left, 460);
}

TEST(WindowTest, NoExceptionCrossesTheWindowProcedure) {
  // Set up before the window, so that it collects the messages raised both while creating and
  // afterwards.
  testing::ScriptedPrompts prompts;
  TestWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  EXPECT_EQ(SendMessageW(window.Handle(), kThrowObjectError, 0, 0), 0);
  EXPECT_EQ(SendMessageW(window.Handle(), kThrowOther, 0, 0), 0);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text, L"broken picture");
  EXPECT_EQ(prompts.messages[0].title, L"Test window");
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Error);
  // An error in one message leaves the window open and usable.
  EXPECT_TRUE(window.IsLoaded());
}

TEST(WindowTest, AFailureWhileCreatingFailsTheCreation) {
  testing::ScriptedPrompts prompts;
  TestWindow window(true);
  EXPECT_FALSE(window.Create(nullptr));
  EXPECT_FALSE(window.IsLoaded());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, L"cannot create");
}

TEST(WindowTest, SlotKeepsOneWindowAndCreatesAFreshOneAfterClosing) {
  WindowSlot<TestWindow> slot;
  EXPECT_FALSE(slot.Loaded());
  TestWindow* first = slot.Load(nullptr);
  ASSERT_NE(first, nullptr);
  // Copied now, because the test does not use the first pointer again after closing.
  HWND firstHandle = first->Handle();
  EXPECT_EQ(slot.Load(nullptr), first);  // shown again, not created twice
  first->Close();
  EXPECT_FALSE(IsWindow(firstHandle));
  EXPECT_FALSE(slot.Loaded());
  TestWindow* second = slot.Load(nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsLoaded());
  slot.Unload();
  EXPECT_FALSE(slot.Loaded());
}

TEST(WindowTest, ModalWindowDisablesItsOwnerUntilItCloses) {
  TestWindow owner;
  ASSERT_TRUE(owner.Create(nullptr));
  owner.Show();
  TestWindow dialog;
  ASSERT_TRUE(dialog.Create(owner.Handle()));
  struct Probe {
    HWND owner;
    // Starts as true, so the test also fails if the timer never runs.
    bool ownerEnabledWhileModal = true;
  };
  // Static because the timer callback cannot capture locals. It is filled anew for each run.
  static Probe probe;
  probe = {owner.Handle()};
  // Close the dialog from inside its own loop, as the user would.
  SetTimer(dialog.Handle(), 1, 10, [](HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    probe.ownerEnabledWhileModal = IsWindowEnabled(probe.owner);
    // Posted, not sent, so the callback returns before the dialog's loop handles the close.
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
  });
  dialog.ShowModal();
  EXPECT_FALSE(probe.ownerEnabledWhileModal);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_FALSE(dialog.IsLoaded());
}

TEST(WindowTest, DestroyingTheObjectDestroysItsWindow) {
  // Declared outside the block so that the handle can still be tested once the object is gone.
  HWND handle;
  {
    TestWindow window;
    ASSERT_TRUE(window.Create(nullptr));
    handle = window.Handle();
  }
  EXPECT_FALSE(IsWindow(handle));
  testing::PumpMessages();
}

}  // namespace
}  // namespace quenby
