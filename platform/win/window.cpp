#include "platform/win/window.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>

#include "platform/core/error.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"
#include "platform/win/work_area_placement.h"

namespace quenby {
namespace {

// Last line of defence: an error escaping a handler is shown, never thrown
// through the system's code.
void ReportEscapedError(HWND hwnd, const std::wstring& text) {
  wchar_t title[256] = L"";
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
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
}

std::vector<std::filesystem::path> DroppedFiles(HDROP drop) {
  std::vector<std::filesystem::path> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0), L'\0');
    DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
    files.emplace_back(std::move(name));
  }
  DragFinish(drop);
  return files;
}

// Asks the window's thread to run the tasks posted to it.
UINT RunPostedMessage() {
  static const UINT message = RegisterWindowMessageW(L"Quenby.RunPostedTasks");
  return message;
}

std::optional<LRESULT> Handled(bool handled) { return handled ? std::optional<LRESULT>(0) : std::nullopt; }

// The control a notification comes from, for the messages that are reflected.
HWND NotifyingControl(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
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
      const std::lock_guard lock(postedLock_);
      postTarget_ = nullptr;
    }
    HWND hwnd = std::exchange(hwnd_, nullptr);
    DestroyWindow(hwnd);
  }
}

bool Window::CreateHandle(const WindowClass& kind, const std::wstring& caption, DWORD style, DWORD exStyle, HWND parent,
                          const RECT& bounds, HMENU menuOrId) {
  if (!RegisterWindowClass(kind, &Window::Procedure)) return false;
  if (kind.paintsBackground) background_.reset(CreateSolidBrush(options_.background));
  HWND hwnd = CreateWindowExW(exStyle, kind.name, caption.c_str(), style, bounds.left, bounds.top, bounds.right,
                              bounds.bottom, parent, menuOrId, GetModuleHandleW(nullptr), this);
  return hwnd != nullptr && hwnd_ != nullptr;
}

bool Window::Create(HWND owner) {
  if (hwnd_) return true;
  options_ = Options();
  options_.style &= ~WS_VISIBLE;
  // Placed and sized once the window knows its DPI.
  const RECT anywhere{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  if (!CreateHandle(Class(), options_.caption, options_.style, options_.exStyle, owner, anywhere, nullptr)) {
    return false;
  }
  LoadIcons();
  PlaceWindow(options_, owner);
  if (hwnd_) OnLayout();
  return hwnd_ != nullptr;
}

void Window::LoadIcons() {
  if (!options_.iconResource || (options_.style & WS_CHILD)) return;
  bigIcon_.reset(LoadIconAt(options_.iconResource, GetSystemMetricsForDpi(SM_CXICON, dpi_)));
  smallIcon_.reset(LoadIconAt(options_.iconResource, GetSystemMetricsForDpi(SM_CXSMICON, dpi_)));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

void Window::PlaceWindow(const WindowOptions& options, HWND owner) {
  RECT frame{0, 0, Scale(options.clientSize.width), Scale(options.clientSize.height)};
  AdjustWindowRectExForDpi(&frame, options.style, FALSE, options.exStyle, dpi_);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (options.placement == Placement::SystemDefault) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    RECT area = MonitorWorkArea(owner);
    if (options.placement == Placement::CentreOwner && owner) GetWindowRect(owner, &area);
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
    if (hwnd_ && IsDialogMessageW(hwnd_, &msg)) continue;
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
  controls_.push_back({control, rect, FontRole::Normal});
  return control;
}

void Window::MoveControl(HWND control, const Rect96& rect) {
  auto it = std::find_if(controls_.begin(), controls_.end(), [control](const Control& c) { return c.hwnd == control; });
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
    if (c.hwnd == control) c.font = role;
  }
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(role)), TRUE);
}

void Window::OnClick(int id, std::function<void()> handler) { clicks_[id] = std::move(handler); }

UINT Window::TrackPopup(HMENU menu, POINT screen) const {
  // The owner must be foreground, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(hwnd_);
  const UINT picked = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, hwnd_, nullptr));
  PostMessageW(hwnd_, WM_NULL, 0, 0);
  return picked;
}

void Window::FocusAndSelectAll(HWND control) {
  SetFocus(control);
  SendMessageW(control, EM_SETSEL, 0, -1);
}

void Window::ApplyDpi(UINT dpi) {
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

void Window::HandleDpiChange(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;  // before the move, so that the resize lays out at the new DPI
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ApplyDpi(dpi);
}

void Window::TrackingLimits(MINMAXINFO& info) const {
  auto frameSize = [this](Size96 client) {
    RECT frame{0, 0, Scale(client.width), Scale(client.height)};
    AdjustWindowRectExForDpi(&frame, options_.style, FALSE, options_.exStyle, dpi_);
    return POINT{frame.right - frame.left, frame.bottom - frame.top};
  };
  if (options_.minClientSize.width > 0 || options_.minClientSize.height > 0) {
    info.ptMinTrackSize = frameSize(options_.minClientSize);
  }
  if (options_.maxClientSize.width > 0 || options_.maxClientSize.height > 0) {
    info.ptMaxTrackSize = frameSize(options_.maxClientSize);
  }
}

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
  SetTextColor(dc, it->second.text);
  SetBkColor(dc, it->second.back.value_or(options_.background));
  return reinterpret_cast<LRESULT>(BackgroundBrush(it->second.back));
}

void Window::PostTask(std::function<void()> task) {
  const std::lock_guard lock(postedLock_);
  if (!postTarget_) return;
  posted_.push_back(std::move(task));
  PostMessageW(postTarget_, RunPostedMessage(), 0, 0);
}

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
    case BodyMouse::PassesThrough: return HTTRANSPARENT;
    case BodyMouse::DragsWindow: {
      // The system asks the window only where no control takes the mouse:
      // there its client area is a caption that the system drags. (Sending
      // the caption's drag message from a button press instead can crash
      // under Wine.)
      const LRESULT hit = DefWindowProcW(hwnd_, WM_NCHITTEST, wParam, lParam);
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
  }
  return std::nullopt;
}

std::optional<LRESULT> Window::MouseHook(UINT message, WPARAM wParam, LPARAM lParam) {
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
      if (reinterpret_cast<HWND>(lParam) != hwnd_) OnCaptureLost();
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<LRESULT> Window::Reflect(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = NotifyingControl(message, lParam);
  if (!control || control == hwnd_) return std::nullopt;
  ControlOwner* owner = ControlOwnerOf(control);
  return owner ? owner->OnReflected(message, wParam, lParam) : std::nullopt;
}

std::optional<LRESULT> Window::TypedHook(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      auto click = clicks_.find(id);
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
      const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (OnContextMenu(reinterpret_cast<HWND>(wParam), screen)) return 0;
      // A body that drags the window is no caption for the window menu.
      return Handled(options_.body == BodyMouse::DragsWindow && InClientArea(screen));
    }
    case WM_DROPFILES: OnDropFiles(DroppedFiles(reinterpret_cast<HDROP>(wParam))); return 0;
    case WM_GETMINMAXINFO: TrackingLimits(*reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_NCHITTEST: return HitTestBody(wParam, lParam);
    case WM_SETCURSOR:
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

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == RunPostedMessage()) {
    RunPostedTasks();
    return 0;
  }
  if (auto reflected = Reflect(message, wParam, lParam)) return *reflected;
  if (auto handled = TypedHook(message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_ERASEBKGND: {
      if (!background_) return 1;  // owner-drawn: OnPaint covers everything
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      if (!background_) break;
      // Labels and check boxes sit on the window's own colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), options_.background);
      return reinterpret_cast<LRESULT>(background_.get());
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
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = self->Dispatch(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DetachControlOwner(hwnd);
    self->hwnd_ = nullptr;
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
    if (active && (GetWindowLongPtrW(active, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageW(active, &msg)) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace quenby
