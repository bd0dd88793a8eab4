// What the window base answers by itself: the typed hooks, control colours,
// the body's hit test and tasks posted from other threads.
#include "platform/win/window.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/win/high_contrast.h"

namespace quenby {
namespace {

// Copies the dropped paths out and then releases the drop handle, which no caller may use
// afterwards.
std::vector<std::filesystem::path> DroppedFiles(HDROP drop) {
  std::vector<std::filesystem::path> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // Asked without a buffer, the call gives the length without the terminator; the second call's
    // size includes it, and a wstring keeps room for it past its last character.
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0), L'\0');
    DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
    files.emplace_back(std::move(name));
  }
  DragFinish(drop);
  return files;
}

// Asks the window's thread to run the tasks posted to it.
UINT RunPostedMessage() {
  // The system hands out this number at run time, so it can't be a case label: TypedHook compares
  // it before its switch.
  static const UINT message = RegisterWindowMessageW(L"Quenby.RunPostedTasks");
  return message;
}

// True becomes the answer 0; false becomes no answer, which leaves the message unhandled here.
std::optional<LRESULT> Handled(bool handled) { return handled ? std::optional<LRESULT>(0) : std::nullopt; }

}  // namespace

// Sets or replaces the control's colours; a missing back stands for the window's own background.
// The entry is stored before the brushes are swept, since the sweep keeps just the colours that
// some entry still uses.
void Window::SetControlColours(HWND control, COLORREF text, std::optional<COLORREF> back) {
  if (!control) return;
  controlColours_[control] = {text, back};
  BackgroundBrush(back);
  // A colour that no control has any more needs no brush.
  std::erase_if(backBrushes_, [this](const auto& brush) {
    return std::none_of(controlColours_.begin(), controlColours_.end(), [&](const auto& entry) {
      return entry.second.back.value_or(options_.background) == brush.first;
    });
  });
}

// The brush stays owned by the window, so callers must not delete it. An explicit colour has one
// brush, shared by the controls that use it and created on first demand.
HBRUSH Window::BackgroundBrush(std::optional<COLORREF> back) {
  if (!back && background_) return background_.get();
  const COLORREF colour = back.value_or(options_.background);
  GdiBrush& brush = backBrushes_[colour];
  if (!brush) brush.reset(CreateSolidBrush(colour));
  return brush.get();
}

std::optional<LRESULT> Window::ControlColours(HDC dc, HWND control) {
  const auto it = controlColours_.find(control);
  if (it == controlColours_.end()) return std::nullopt;
  // The user's contrast theme wins over a label's own colours.
  if (IsHighContrast()) return SystemControlColours(dc);
  SetTextColor(dc, it->second.text);
  SetBkColor(dc, it->second.back.value_or(options_.background));
  return reinterpret_cast<LRESULT>(BackgroundBrush(it->second.back));
}

void Window::PostTask(std::function<void()> task) {
  // The lock spans the test, the push and the post. Without a target the task is dropped, not kept
  // for later.
  const std::lock_guard lock(postedLock_);
  if (!postTarget_) return;
  posted_.push_back(std::move(task));
  PostMessageW(postTarget_, RunPostedMessage(), 0, 0);
}

// Takes the whole queue under the lock and runs it outside, so that a task can call PostTask
// itself. Three quick posts send three messages: the first may run all three tasks, and the others
// then find an empty queue.
void Window::RunPostedTasks() {
  std::vector<std::function<void()>> tasks;
  {
    const std::lock_guard lock(postedLock_);
    tasks.swap(posted_);
  }
  for (const std::function<void()>& task : tasks) {
    if (!hwnd_) break;  // a task closed the window: the rest are dropped with it
    task();
  }
}

bool Window::InClientArea(POINT screen) const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  ScreenToClient(hwnd_, &screen);
  return PtInRect(&client, screen) != FALSE;
}

std::optional<LRESULT> Window::HitTestBody(WPARAM wParam, LPARAM lParam) {
  switch (options_.body) {
    case BodyMouse::Client: return std::nullopt;
    // The mouse goes on to a window of the same thread lying beneath.
    case BodyMouse::PassesThrough: return HTTRANSPARENT;
    case BodyMouse::DragsWindow: {
      // The system asks the window only where no control takes the mouse:
      // there its client area is a caption that the system drags. (Sending
      // the caption's drag message from a button press instead can crash
      // under Wine.)
      const LRESULT hit = DefWindowProcW(hwnd_, WM_NCHITTEST, wParam, lParam);
      // Only the client area changes; other parts keep their codes, so a sizing border still
      // sizes.
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
  }
  return std::nullopt;
}

std::optional<LRESULT> Window::MouseHook(UINT message, WPARAM wParam, LPARAM lParam) {
  // Signed extraction matters: left of or above the client area, as during capture, coordinates
  // are negative. LOWORD would turn -5 into 65531.
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const auto keys = static_cast<UINT>(wParam);
  switch (message) {
    case WM_MOUSEMOVE: return Handled(OnMouseMove({MouseButton::None, at, keys}));
    case WM_LBUTTONDOWN: return Handled(OnMouseDown({MouseButton::Left, at, keys}));
    case WM_RBUTTONDOWN: return Handled(OnMouseDown({MouseButton::Right, at, keys}));
    case WM_MBUTTONDOWN: return Handled(OnMouseDown({MouseButton::Middle, at, keys}));
    case WM_LBUTTONUP: return Handled(OnMouseUp({MouseButton::Left, at, keys}));
    case WM_RBUTTONUP: return Handled(OnMouseUp({MouseButton::Right, at, keys}));
    case WM_MBUTTONUP: return Handled(OnMouseUp({MouseButton::Middle, at, keys}));
    case WM_LBUTTONDBLCLK: return Handled(OnDoubleClick({MouseButton::Left, at, keys}));
    case WM_RBUTTONDBLCLK: return Handled(OnDoubleClick({MouseButton::Right, at, keys}));
    case WM_MBUTTONDBLCLK: return Handled(OnDoubleClick({MouseButton::Middle, at, keys}));
    case WM_MOUSEWHEEL: {
      POINT client = at;  // the wheel reports a screen point
      ScreenToClient(hwnd_, &client);
      return Handled(
          OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), {MouseButton::None, client, GET_KEYSTATE_WPARAM(wParam)}));
    }
    case WM_MOUSELEAVE: OnMouseLeave(); return std::nullopt;
    case WM_CAPTURECHANGED:
      // lParam names the window that gains the capture; taking it again oneself is no loss.
      if (reinterpret_cast<HWND>(lParam) != hwnd_) OnCaptureLost();
      return std::nullopt;
    default: return std::nullopt;
  }
}

// A value answers the message; nullopt leaves it to the caller. Messages not listed here go on to
// MouseHook.
std::optional<LRESULT> Window::TypedHook(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RunPostedMessage()) {
    RunPostedTasks();
    return 0;
  }
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      auto click = clicks_.find(id);
      // lParam is 0 for menus and accelerators, whose code is 0 or 1, so both reach the click
      // handler. Other notifications of a control with that id, such as a focus change, go to
      // OnCommand.
      if (click != clicks_.end() && (code == BN_CLICKED || lParam == 0)) {
        // A copy: the handler may close the window and clear the table.
        const std::function<void()> handler = click->second;
        handler();
        return 0;
      }
      if (OnCommand(id, code, reinterpret_cast<HWND>(lParam))) return 0;
      return std::nullopt;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      return OnNotify(static_cast<int>(header->idFrom), *header);
    }
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      // A minimised window reports a size of 0 by 0, which would squash the layout.
      if (wParam != SIZE_MINIMIZED) OnLayout();
      return std::nullopt;
    case WM_PAINT: {
      PaintDC paint(hwnd_);
      OnPaint(paint.get(), paint.Dirty());
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam), reinterpret_cast<HWND>(lParam))) {
        return 0;
      }
      return std::nullopt;
    case WM_TIMER:
      if (OnTimer(static_cast<UINT_PTR>(wParam))) return 0;
      return std::nullopt;
    case WM_CONTEXTMENU: {
      // A menu asked for from the keyboard arrives as -1, -1.
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (OnContextMenu(reinterpret_cast<HWND>(wParam), screen)) return 0;
      // A body that drags the window is no caption for the window menu.
      return Handled(options_.body == BodyMouse::DragsWindow && InClientArea(screen));
    }
    case WM_DROPFILES: OnDropFiles(DroppedFiles(reinterpret_cast<HDROP>(wParam))); return 0;
    case WM_GETMINMAXINFO: TrackingLimits(*reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_NCHITTEST: return HitTestBody(wParam, lParam);
    case WM_SETCURSOR:
      // The low word is a hit-test code, and some of these are negative, hence the cast to short.
      // TRUE stops further cursor handling.
      if (OnSetCursor(static_cast<short>(LOWORD(lParam)))) return TRUE;
      return std::nullopt;
    case WM_KEYDOWN: return Handled(OnKeyDown(static_cast<UINT>(wParam)));
    case WM_GETDLGCODE:
      if (const UINT keys = DialogKeys()) return keys;
      return std::nullopt;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocusChanged(message == WM_SETFOCUS); return std::nullopt;
    case WM_ACTIVATE: OnActivate(LOWORD(wParam) != WA_INACTIVE); return std::nullopt;
    case WM_ENABLE: OnEnable(wParam != FALSE); return std::nullopt;
    case WM_SHOWWINDOW: OnShowWindow(wParam != FALSE); return std::nullopt;
    case WM_CLOSE: return Handled(OnClose());
    case WM_DESTROY: OnDestroy(); return std::nullopt;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (OnDrawItem(static_cast<int>(item.CtlID), item)) return TRUE;
      return std::nullopt;
    }
    case WM_PRINTCLIENT: return Handled(OnPrintClient(reinterpret_cast<HDC>(wParam)));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default: return MouseHook(message, wParam, lParam);
  }
}

}  // namespace quenby
