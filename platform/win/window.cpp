#include "platform/win/window.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "platform/core/error.h"
#include "platform/win/high_contrast.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"
#include "platform/win/work_area_placement.h"

namespace quenby {
namespace {

// Last line of defence: an error escaping a handler is shown, never thrown
// through the system's code.
void ReportEscapedError(HWND hwnd, const std::wstring& text) {
  wchar_t title[256] = L"";
  // The root window's caption is used, so an error in a child window still appears under the title
  // the user knows.
  GetWindowTextW(GetAncestor(hwnd, GA_ROOT), title, 256);
  Prompts().Message({hwnd, text, title, PromptIcon::Error, PromptButtons::Ok});
}

RECT MonitorWorkArea(HWND nearby) {
  HMONITOR monitor =
      nearby ? MonitorFromWindow(nearby, MONITOR_DEFAULTTONEAREST) : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

HICON LoadIconAt(int resource, int size) {
  // Without LR_SHARED each call loads a separate icon, which the caller owns.
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
}

// The control a notification comes from, for the messages that are reflected.
HWND NotifyingControl(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    // Menus, accelerators and the window's own scroll bars send 0 here, so they count as having no
    // control.
    case WM_VSCROLL: return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY: return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM: return reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    default: return nullptr;
  }
}

}  // namespace

Window::~Window() {
  if (hwnd_) {
    // The derived part is gone already: detach before destroying so that no
    // message reaches it.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DetachControlOwner(hwnd_);
    {
      // Other threads use postTarget_ under this lock, so it is cleared before the handle dies.
      const std::lock_guard lock(postedLock_);
      postTarget_ = nullptr;
    }
    HWND hwnd = std::exchange(hwnd_, nullptr);
    // Procedure no longer finds the object, so its WM_NCDESTROY cleanup is skipped and the members
    // are freed by their own destructors.
    DestroyWindow(hwnd);
  }
}

bool Window::CreateHandle(const WindowClass& kind, const std::wstring& caption, DWORD style, DWORD exStyle, HWND parent,
                          const RECT& bounds, HMENU menuOrId) {
  if (!RegisterWindowClass(kind, &Window::Procedure)) return false;
  // Made before the window, because creation can already ask for the background. Without a brush,
  // WM_ERASEBKGND paints nothing.
  if (kind.paintsBackground) background_.reset(CreateSolidBrush(options_.background));
  HWND hwnd = CreateWindowExW(exStyle, kind.name, caption.c_str(), style, bounds.left, bounds.top, bounds.right,
                              bounds.bottom, parent, menuOrId, GetModuleHandleW(nullptr), this);
  // Procedure sets hwnd_ during the call, so both handles must be there for the window to count as
  // created.
  return hwnd != nullptr && hwnd_ != nullptr;
}

bool Window::Create(HWND owner) {
  if (hwnd_) return true;
  options_ = Options();
  // A visible style would show the window before PlaceWindow has given it its size and position.
  options_.style &= ~WS_VISIBLE;
  // Placed and sized once the window knows its DPI.
  const RECT anywhere{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  if (!CreateHandle(Class(), options_.caption, options_.style, options_.exStyle, owner, anywhere, nullptr)) {
    return false;
  }
  LoadIcons();
  PlaceWindow(options_, owner);
  // Placing sends messages to the window's handlers, so it is checked to be still there.
  if (hwnd_) OnLayout();
  return hwnd_ != nullptr;
}

void Window::LoadIcons() {
  // A child window has no caption or taskbar button to show an icon on.
  if (!options_.iconResource || (options_.style & WS_CHILD)) return;
  bigIcon_.reset(LoadIconAt(options_.iconResource, GetSystemMetricsForDpi(SM_CXICON, dpi_)));
  smallIcon_.reset(LoadIconAt(options_.iconResource, GetSystemMetricsForDpi(SM_CXSMICON, dpi_)));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

void Window::PlaceWindow(const WindowOptions& options, HWND owner) {
  // A client size of 400 x 300 at 144 DPI becomes 600 x 450. The frame is then added around it,
  // which makes left and top negative, so the width is right minus left.
  RECT frame{0, 0, Scale(options.clientSize.width), Scale(options.clientSize.height)};
  AdjustWindowRectExForDpi(&frame, options.style, FALSE, options.exStyle, dpi_);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (options.placement == Placement::SystemDefault) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    RECT area = MonitorWorkArea(owner);
    // Without an owner, CentreOwner falls back to the work area of the primary monitor.
    if (options.placement == Placement::CentreOwner && owner) GetWindowRect(owner, &area);
    // On a second monitor spanning 1920 to 3840, a window 600 wide gets x = 1920 + (1920 - 600) /
    // 2 = 2580.
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Centred on an owner near the screen's edge, or where the system put it,
  // the window could stick out of the screen.
  KeepInsideWorkArea(hwnd_);
}

void Window::Show(int command) {
  if (!hwnd_) return;
  ShowWindow(hwnd_, command);
}

int Window::ShowModal() {
  if (!hwnd_) return IDCANCEL;
  HWND owner = GetWindow(hwnd_, GW_OWNER);
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  modal_ = true;
  modalResult_ = IDCANCEL;
  Show(SW_SHOW);
  MSG msg;
  bool quit = false;
  int quitCode = 0;
  while (hwnd_ && modal_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (hwnd_ && TranslateWindowMessage(hwnd_, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  modal_ = false;
  // The owner is enabled before this window goes, so that it gets the activation back.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  Destroy();
  if (quit) PostQuitMessage(quitCode);
  return modalResult_;
}

void Window::EndModal(int result) {
  modalResult_ = result;
  Close();
}

void Window::Close() {
  if (hwnd_) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Window::Destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
}

RECT Window::ScaleRect(const Rect96& rect) const {
  // Edges are scaled, not widths, so neighbours stay flush: at 144 DPI, x 10 with width 90 ends at
  // 150, exactly where a control at x 100 begins.
  return {Scale(rect.x), Scale(rect.y), Scale(rect.x + rect.width), Scale(rect.y + rect.height)};
}

Size96 Window::ClientSize96() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return {UnscaleForDpi(client.right, dpi_), UnscaleForDpi(client.bottom, dpi_)};
}

HWND Window::AddControl(const wchar_t* className, const std::wstring& text, DWORD style, const Rect96& rect, int id,
                        DWORD exStyle) {
  const RECT r = ScaleRect(rect);
  HWND control = CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD | WS_VISIBLE, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
  // The unscaled rectangle is kept, so rounding does not build up over repeated DPI changes.
  controls_.push_back({control, rect, FontRole::Normal});
  return control;
}

void Window::MoveControl(HWND control, const Rect96& rect) {
  auto it = std::find_if(controls_.begin(), controls_.end(), [control](const Control& c) { return c.hwnd == control; });
  // Without this the next DPI change would move the control back. A child that is not registered
  // is moved just this once.
  if (it != controls_.end()) it->rect = rect;
  const RECT r = ScaleRect(rect);
  SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect96 Window::ControlRect(HWND control) const {
  auto it = std::find_if(controls_.begin(), controls_.end(), [control](const Control& c) { return c.hwnd == control; });
  return it != controls_.end() ? it->rect : Rect96{};
}

void Window::SetControlFont(HWND control, FontRole role) {
  for (Control& c : controls_) {
    // The role is remembered, not the font handle, because ApplyDpi needs the same role at another
    // size.
    if (c.hwnd == control) c.font = role;
  }
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(role)), TRUE);
}

void Window::OnClick(int id, std::function<void()> handler) { clicks_[id] = std::move(handler); }

UINT Window::TrackPopup(HMENU menu, POINT screen) const {
  // The owner must be foreground, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(hwnd_);
  // TPM_RETURNCMD hands the choice back as the result instead of sending WM_COMMAND, so OnClick
  // handlers do not run for it.
  const UINT picked = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, hwnd_, nullptr));
  // An extra message after the menu makes the system switch back to this window; otherwise the
  // next menu may close at once.
  PostMessageW(hwnd_, WM_NULL, 0, 0);
  return picked;
}

void Window::FocusAndSelectAll(HWND control) {
  SetFocus(control);
  SendMessageW(control, EM_SETSEL, 0, -1);
}

void Window::ApplyDpi(UINT dpi) {
  // Set first, since Scale and Font read it. OnLayout comes after the controls and children, so
  // its own placing has the last word.
  dpi_ = dpi;
  for (const Control& c : controls_) {
    const RECT r = ScaleRect(c.rect);
    SetWindowPos(c.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(c.font)), FALSE);
  }
  for (Window* child : children_) child->ApplyDpi(dpi);
  LoadIcons();
  OnLayout();
  OnDpiChanged();
  // Controls grown to the new size would repaint only their new part:
  // repaint every one whole, in its new font.
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT Window::SystemControlColours(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// The system's controls repaint themselves in the new colours once told;
// ours ask IsHighContrast as they paint.
void Window::ColoursChanged() {
  if (!GetParent(hwnd_)) {
    EnumChildWindows(
        hwnd_,
        [](HWND child, LPARAM) {
          SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
          // A list view keeps the colours it was created with; none of ours has colours of its own.
          wchar_t kind[32] = L"";
          GetClassNameW(child, kind, 32);
          if (wcscmp(kind, WC_LISTVIEWW) == 0) {
            ListView_SetBkColor(child, GetSysColor(COLOR_WINDOW));
            ListView_SetTextBkColor(child, GetSysColor(COLOR_WINDOW));
            ListView_SetTextColor(child, GetSysColor(COLOR_WINDOWTEXT));
          }
          return TRUE;
        },
        0);
  }
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void Window::HandleDpiChange(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;  // before the move, so that the resize lays out at the new DPI
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The move alone leaves fonts, icons and registered controls at the old DPI.
  ApplyDpi(dpi);
}

void Window::TrackingLimits(MINMAXINFO& info) const {
  auto frameSize = [this](Size96 client) {
    RECT frame{0, 0, Scale(client.width), Scale(client.height)};
    // Tracking limits count the whole window, while the options give client sizes, so the frame is
    // added.
    AdjustWindowRectExForDpi(&frame, options_.style, FALSE, options_.exStyle, dpi_);
    return POINT{frame.right - frame.left, frame.bottom - frame.top};
  };
  // When both sides are 0, the system's limits already in info stay.
  if (options_.minClientSize.width > 0 || options_.minClientSize.height > 0) {
    info.ptMinTrackSize = frameSize(options_.minClientSize);
  }
  if (options_.maxClientSize.width > 0 || options_.maxClientSize.height > 0) {
    info.ptMaxTrackSize = frameSize(options_.maxClientSize);
  }
}

std::optional<LRESULT> Window::Reflect(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = NotifyingControl(message, lParam);
  // Nothing returned means the message goes on to this window's own handling.
  if (!control || control == hwnd_) return std::nullopt;
  ControlOwner* owner = ControlOwnerOf(control);
  return owner ? owner->OnReflected(message, wParam, lParam) : std::nullopt;
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto reflected = Reflect(message, wParam, lParam)) return *reflected;
  if (auto handled = TypedHook(message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_ERASEBKGND: {
      if (!background_) return 1;  // owner-drawn: OnPaint covers everything
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client,
               IsHighContrast() ? GetSysColorBrush(COLOR_BTNFACE) : background_.get());
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      if (!background_) break;
      if (IsHighContrast()) return SystemControlColours(reinterpret_cast<HDC>(wParam));
      // Labels and check boxes sit on the window's own colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), options_.background);
      return reinterpret_cast<LRESULT>(background_.get());
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      if (message == WM_SYSCOLORCHANGE || wParam == SPI_SETHIGHCONTRAST) ColoursChanged();
      break;
    case WM_NEXTDLGCTL: {
      // As a dialog does: the dialog navigation asks for the next control
      // (arrows within a group, Tab) this way. The arrows reach tab stops
      // only, so that they never land on a label of a window without groups.
      const bool named = LOWORD(lParam) != 0;
      HWND next = named ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0);
      const bool tabStop = next && (GetWindowLongPtrW(next, GWL_STYLE) & WS_TABSTOP);
      if (next && IsChild(hwnd_, next) && (tabStop || !named)) SetFocus(next);
      return 0;
    }
    case WM_DPICHANGED: HandleDpiChange(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_COMMAND:
      // Esc in a window whose controls have the focus closes it, as in a dialog.
      if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
        EndModal(IDCANCEL);
        return 0;
      }
      break;
    case WM_CLOSE:
      if (modal_) {
        modal_ = false;  // the modal loop re-enables the owner, then destroys
        PostMessageW(hwnd_, WM_NULL, 0, 0);
        return 0;
      }
      break;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_CREATE) OnCreate();
    return OnMessage(message, wParam, lParam);
  } catch (const ObjectError& error) {
    ReportEscapedError(hwnd_, Widen(error.Description()));
  } catch (const std::exception& error) {
    ReportEscapedError(hwnd_, Widen(error.what()));
  } catch (...) {
    ReportEscapedError(hwnd_, L"Unexpected error.");
  }
  // -1 makes CreateWindowExW destroy the window and return null, so an error in OnCreate makes
  // Create return false.
  return message == WM_CREATE ? -1 : 0;
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    self->dpi_ = GetDpiForWindow(hwnd);
    if (self->dpi_ == 0) self->dpi_ = kBaseDpi;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    const std::lock_guard lock(self->postedLock_);
    self->postTarget_ = hwnd;
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages arrive before WM_NCCREATE has stored the object, and others after it was
  // detached.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = self->Dispatch(message, wParam, lParam);
  // This is the window's last message. self is used after Dispatch here, so no handler may delete
  // the object during it.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DetachControlOwner(hwnd);
    self->hwnd_ = nullptr;
    // The child handles are dead and their values may be reused, so nothing keyed by them may
    // survive into a later Create.
    self->controls_.clear();
    self->children_.clear();
    self->clicks_.clear();
    self->controlColours_.clear();
    self->backBrushes_.clear();
    const std::lock_guard lock(self->postedLock_);
    self->postTarget_ = nullptr;
    self->posted_.clear();
  }
  return result;
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    HWND active = GetActiveWindow();
    if (active && TranslateWindowMessage(active, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

bool TranslateWindowMessage(HWND root, MSG& msg) {
  Window* self = GetWindowLongPtrW(root, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Window::Procedure)
                     ? reinterpret_cast<Window*>(GetWindowLongPtrW(root, GWLP_USERDATA))
                     : nullptr;
  const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
  if (self && key && (msg.hwnd == root || IsChild(root, msg.hwnd))) {
    // Outside every window procedure: errors are caught here as Dispatch does.
    try {
      if (self->TranslateShortcut(msg)) return true;
    } catch (const ObjectError& error) {
      ReportEscapedError(root, Widen(error.Description()));
      return true;
    } catch (const std::exception& error) {
      ReportEscapedError(root, Widen(error.what()));
      return true;
    } catch (...) {
      ReportEscapedError(root, L"Unexpected error.");
      return true;
    }
  }
  // A modal window is navigated as a dialog always; others when they ask for it.
  const bool navigates = (self && self->IsModal()) || (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  return navigates && IsDialogMessageW(root, &msg);
}

}  // namespace quenby
