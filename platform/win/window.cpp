#include "platform/win/window.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>

#include "platform/core/error.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby {
namespace {

constexpr wchar_t kClassName[] = L"QuenbyWindow";

void RegisterWindowClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

// Last line of defence: an error escaping a handler is shown, never thrown
// through the system's code.
void ReportEscapedError(HWND hwnd, const std::wstring& text) {
  wchar_t title[256] = L"";
  GetWindowTextW(hwnd, title, 256);
  Prompts().Message({hwnd, text, title, PromptIcon::Error, PromptButtons::Ok});
}

RECT MonitorWorkArea(HWND nearby) {
  HMONITOR monitor = nearby ? MonitorFromWindow(nearby, MONITOR_DEFAULTTONEAREST)
                          : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

}  // namespace

Window::~Window() {
  if (hwnd_) {
    // The derived part is gone already: detach before destroying so that no
    // message reaches it.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    HWND hwnd = std::exchange(hwnd_, nullptr);
    DestroyWindow(hwnd);
  }
}

bool Window::Create(const WindowOptions& options) {
  if (hwnd_) return true;
  RegisterWindowClass(&Window::Procedure);
  clientSize_ = options.clientSize;
  style_ = options.style & ~WS_VISIBLE;
  exStyle_ = options.exStyle;
  backgroundColour_ = options.background;
  background_.reset(CreateSolidBrush(options.background));
  HWND hwnd = CreateWindowExW(exStyle_, kClassName, options.caption.c_str(), style_, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, options.owner, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd) return false;
  if (options.icon) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(options.icon));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(options.icon));
  }
  PlaceWindow(options);
  return hwnd_ != nullptr;
}

void Window::PlaceWindow(const WindowOptions& options) {
  RECT frame{0, 0, Scale(clientSize_.width), Scale(clientSize_.height)};
  AdjustWindowRectExForDpi(&frame, style_, FALSE, exStyle_, dpi_);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (options.placement == Placement::SystemDefault) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RECT area = MonitorWorkArea(options.owner);
  if (options.placement == Placement::CentreOwner && options.owner) GetWindowRect(options.owner, &area);
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  SetWindowPos(hwnd_, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::Show(int command) {
  if (!hwnd_) return;
  ShowWindow(hwnd_, command);
}

void Window::ShowModal() {
  if (!hwnd_) return;
  HWND owner = GetWindow(hwnd_, GW_OWNER);
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  modal_ = true;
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

HWND Window::AddControl(const wchar_t* className, const std::wstring& text, DWORD style, const Rect96& rect, int id,
                        DWORD exStyle) {
  const RECT r = ScaleRect(rect);
  HWND control = CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD | WS_VISIBLE, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!control) return nullptr;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  controls_.push_back({control, rect, false});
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

void Window::UseBoldFont(HWND control) {
  for (Control& c : controls_) {
    if (c.hwnd == control) c.bold = true;
  }
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), TRUE);
}

UINT Window::TrackPopup(HMENU menu, POINT screen) const {
  // The owner must be foreground, or the menu does not close when the user clicks elsewhere.
  SetForegroundWindow(hwnd_);
  const UINT picked = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, hwnd_, nullptr));
  PostMessageW(hwnd_, WM_NULL, 0, 0);
  return picked;
}

void Window::MakeFonts() {
  // "MS Shell Dlg 2" maps to the system's dialog font, which links a CJK face
  // for the Chinese texts.
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(9, static_cast<int>(dpi_), 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  wcscpy_s(lf.lfFaceName, L"MS Shell Dlg 2");
  font_.reset(CreateFontIndirectW(&lf));
  lf.lfWeight = FW_BOLD;
  boldFont_.reset(CreateFontIndirectW(&lf));
}

void Window::HandleDpiChange(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  MakeFonts();
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const Control& c : controls_) {
    const RECT r = ScaleRect(c.rect);
    SetWindowPos(c.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(c.bold ? boldFont_.get() : font_.get()), FALSE);
  }
  OnDpiChanged();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.get());
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Labels and check boxes sit on the window's own colour.
      SetBkColor(reinterpret_cast<HDC>(wParam), backgroundColour_);
      return reinterpret_cast<LRESULT>(background_.get());
    }
    case WM_DPICHANGED:
      HandleDpiChange(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_COMMAND:
      // Esc in a window whose controls have the focus closes it, as in a dialog.
      if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
        Close();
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
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_CREATE) {
      MakeFonts();
      OnCreate();
    }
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
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = self->Dispatch(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->controls_.clear();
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
