// LauncherWindow as screen readers see it: one client object with the nine
// painted buttons as its items, each a push button named by what it opens,
// and the focus reported as the keyboard or the mouse moves it.
#include "shell/win/launcher_window.h"
#include "shell/win/launcher_texts.h"

namespace quenby::shell {
namespace {

constexpr int kFirstCorner = kToolCount + 1;

int ItemOf(Button button) { return button.kind == Button::Kind::Tool ? button.index + 1 : kFirstCorner + button.index; }

Button ButtonOf(int item) {
  return item < kFirstCorner ? Button{Button::Kind::Tool, item - 1} : Button{Button::Kind::Corner, item - kFirstCorner};
}

}  // namespace

int LauncherWindow::ItemCount() const { return kToolCount + kCornerCount; }

AccessibleItem LauncherWindow::Item(int item) const {
  AccessibleItem answer;
  if (item == 0) {
    answer.name = texts::kCaption;
    answer.role = ROLE_SYSTEM_CLIENT;
    return answer;
  }
  const Button button = ButtonOf(item);
  const bool tool = button.kind == Button::Kind::Tool;
  answer.name = tool ? texts::kToolHeadlines[button.index] : texts::kCornerTips[button.index];
  if (tool) answer.description = texts::kToolDescriptions[button.index];
  answer.role = ROLE_SYSTEM_PUSHBUTTON;
  answer.state = STATE_SYSTEM_FOCUSABLE;
  const bool lit = tool ? state_.ToolHighlighted(button.index) : state_.CornerHighlighted(button.index);
  if (lit) answer.state |= STATE_SYSTEM_HOTTRACKED;
  if (!IsWindowEnabled(Handle())) answer.state |= STATE_SYSTEM_UNAVAILABLE;
  answer.defaultAction = L"按下";
  answer.bounds = ScaleRect(ButtonRect(button));
  return answer;
}

int LauncherWindow::FocusedItem() const {
  const std::optional<Button> focused = state_.Focused();
  return focused ? ItemOf(*focused) : 0;
}

// Queued: a tool may open a modal window, and the reader's call must return first.
bool LauncherWindow::DoDefaultAction(int item) {
  if (item < 1 || item > ItemCount() || !IsWindowEnabled(Handle())) return false;
  const Button button = ButtonOf(item);
  const Press press{button.kind == Button::Kind::Tool ? Press::Target::Tool : Press::Target::Corner, button.index};
  PostTask([this, press] { Run(press); });
  return true;
}

void LauncherWindow::AnnounceFocus() const {
  if (GetFocus() == Handle()) AccessibleSurface::FocusMoved(Handle(), FocusedItem());
}

void LauncherWindow::OnFocusChanged(bool gained) {
  Refresh();
  if (gained) AnnounceFocus();
}

LRESULT LauncherWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETOBJECT) {
    if (const LRESULT object = accessible_.Answer(Handle(), wParam, lParam)) return object;
  }
  if (message == WM_NCDESTROY) accessible_.Disconnect();
  return Window::OnMessage(message, wParam, lParam);
}

}  // namespace quenby::shell
