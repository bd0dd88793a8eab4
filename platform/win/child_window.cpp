/*
 * Ties a child window to its parent. Create registers the child in the parent's list of controls,
 * with its 96-DPI rectangle, and in its list of children; LeaveParent undoes both when the window
 * or the object goes. Panels pass their controls' notifications up to the window that holds them.
 */
#include "platform/win/child_window.h"

#include <algorithm>

namespace quenby {

bool ChildWindow::Create(Window& parent, const Rect96& rect, int id) {
  // A second call while loaded succeeds and ignores the new arguments.
  if (hwnd_) return true;
  if (!parent.hwnd_) return false;
  parent_ = &parent;
  options_.background = parent.options_.background;
  dpi_ = parent.dpi_;
  const ChildStyle style = Style();
  options_.style = style.style | WS_CHILD | WS_VISIBLE;
  options_.exStyle = style.exStyle;
  options_.body = style.body;
  const RECT r = parent.ScaleRect(rect);
  if (!CreateHandle(Class(), L"", options_.style, options_.exStyle, parent.hwnd_,
                    {r.left, r.top, r.right - r.left, r.bottom - r.top},
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)))) {
    return false;
  }
  AttachControlOwner(hwnd_, this);
  parent.controls_.push_back({hwnd_, rect, FontRole::Normal});
  parent.children_.push_back(this);
  OnLayout();
  return true;
}

ChildWindow::~ChildWindow() { LeaveParent(); }

int ChildWindow::Id() const { return hwnd_ ? GetDlgCtrlID(hwnd_) : 0; }

// Safe to repeat: the first call clears parent_, so the destructor does nothing after
// WM_NCDESTROY.
void ChildWindow::LeaveParent() {
  if (!parent_) return;
  auto& children = parent_->children_;
  children.erase(std::remove(children.begin(), children.end(), this), children.end());
  auto& controls = parent_->controls_;
  HWND self = hwnd_;
  controls.erase(std::remove_if(controls.begin(), controls.end(), [self](const Control& c) { return c.hwnd == self; }),
                 controls.end());
  parent_ = nullptr;
}

LRESULT ChildWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Leaves first, while hwnd_ still holds the handle by which the control entry is found.
  if (message == WM_NCDESTROY) LeaveParent();
  return Window::OnMessage(message, wParam, lParam);
}

LRESULT Panel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      if (auto colours = ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam))) {
        return *colours;
      }
      [[fallthrough]];
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORLISTBOX: {
      // The control's attached owner goes first; only what it declines is sent on, and the
      // holder's answer is returned.
      if (auto reflected = Reflect(message, wParam, lParam)) return *reflected;
      HWND holder = GetParent(Handle());
      if (holder) return SendMessageW(holder, message, wParam, lParam);
      break;
    }
    default: break;
  }
  return ChildWindow::OnMessage(message, wParam, lParam);
}

}  // namespace quenby
