#include "locker/win/locker_form.h"

#include <commctrl.h>

#include <algorithm>

#include "locker/core/center_form.h"
#include "locker/core/password_rules.h"
#include "locker/win/resource_ids.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

constexpr UINT_PTR kLimitTipTimer = 0x10C0;
constexpr UINT kLimitTipMilliseconds = 6000;

}  // namespace

HICON ProgramIcon(int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON, size, size, LR_SHARED));
}

void centerform(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  const FormPosition position = centerform(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                           frame.right - frame.left, frame.bottom - frame.top);
  SetWindowPos(window, nullptr, position.left, position.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    // The fallback is the work area of the primary monitor, whichever monitor the window is on.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
  }
  return monitor.rcWork;
}
}  // namespace

int WorkAreaWidth(HWND window) {
  const RECT area = WorkArea(window);
  return area.right - area.left;
}

void EndProgram() { PostQuitMessage(0); }

LockerForm::~LockerForm() {
  // Destroying a joinable std::thread ends the process, so the join is a must. Members of derived
  // windows are already gone here, so work should hold its own data, as the callers do with shared
  // pointers.
  if (worker_.joinable()) worker_.join();
}

void LockerForm::RunBusy(std::function<void()> work, std::function<void()> done) {
  // A second call while busy is dropped whole: neither its work nor its done runs.
  if (Busy()) return;
  done_ = std::move(done);
  SetControlsEnabled(false);
  // The destructor joins the worker, so this window outlives it.
  worker_ = std::thread([this, work = std::move(work)] {
    work();
    PostTask([this] { FinishWork(); });
  });
  // The pointer turns busy at once, not only at the next mouse move.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void LockerForm::SetControlsEnabled(bool enabled) {
  if (!enabled) {
    disabledControls_.clear();
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      // Only controls found enabled are noted, so one that was disabled before the work stays
      // disabled afterwards.
      if (IsWindowEnabled(child)) {
        EnableWindow(child, FALSE);
        disabledControls_.push_back(child);
      }
    }
    return;
  }
  for (HWND child : disabledControls_) EnableWindow(child, TRUE);
  disabledControls_.clear();
}

void LockerForm::FinishWork() {
  if (worker_.joinable()) worker_.join();
  SetControlsEnabled(true);
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  // done_ is emptied before the call because done may close the window, where OnDestroy clears
  // done_, or start new work that fills it. Either would otherwise destroy the function while it
  // runs.
  if (auto done = std::exchange(done_, nullptr)) done();
}

HWND LockerForm::AddPasswordBox(const Rect96& rect, int id) {
  HWND edit = AddControl(WC_EDITW, L"", WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, rect, id, WS_EX_CLIENTEDGE);
  SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
  // One limit in every box: a box that cut what another takes whole would
  // make the same typing two passwords.
  SendMessageW(edit, EM_LIMITTEXT, kMaxPasswordChars, 0);
  passwordBoxes_.push_back(edit);
  return edit;
}

bool LockerForm::OnCommand(int /*id*/, int code, HWND control) {
  if (std::find(passwordBoxes_.begin(), passwordBoxes_.end(), control) == passwordBoxes_.end()) return false;
  if (code == EN_MAXTEXT) {
    ShowLimitTip(control);
    return true;
  }
  // Some edit controls report a change for a refused key too: the note goes
  // only once the text is shorter than the limit again.
  if ((code == EN_CHANGE && GetWindowTextLengthW(control) < kMaxPasswordChars) || code == EN_KILLFOCUS) {
    HideLimitTip();
  }
  return false;
}

bool LockerForm::OnTimer(UINT_PTR id) {
  if (id != kLimitTipTimer) return false;
  HideLimitTip();
  return true;
}

// Our own tracking balloon rather than EM_SHOWBALLOONTIP, which not every
// system's edit control carries out.
void LockerForm::ShowLimitTip(HWND box) {
  if (!limitTip_) {
    limitTip_.reset(CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP | TTS_BALLOON, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!limitTip_) return;
    limitNote_ = Widen(PasswordLimitNote());
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = Handle();
    tool.uId = 1;
    tool.lpszText = limitNote_.data();
    SendMessageW(limitTip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(limitTip_.get(), TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L"Password limit"));
  }
  SendMessageW(limitTip_.get(), TTM_SETMAXTIPWIDTH, 0, Scale(300));
  RECT boxFrame{};
  GetWindowRect(box, &boxFrame);
  SendMessageW(limitTip_.get(), TTM_TRACKPOSITION, 0,
               MAKELPARAM(boxFrame.left + (boxFrame.right - boxFrame.left) / 3, boxFrame.bottom - Scale(4)));
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = Handle();
  tool.uId = 1;
  SendMessageW(limitTip_.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  SetTimer(Handle(), kLimitTipTimer, kLimitTipMilliseconds, nullptr);
}

void LockerForm::HideLimitTip() {
  if (!limitTip_) return;
  KillTimer(Handle(), kLimitTipTimer);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = Handle();
  tool.uId = 1;
  SendMessageW(limitTip_.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

HWND LockerForm::AddIconPicture(int x, int y) {
  HWND picture = AddControl(WC_STATICW, L"", SS_ICON | SS_REALSIZEIMAGE, {x, y, 32, 32}, -1);
  SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(ProgramIcon(Scale(32))), 0);
  iconPictures_.push_back(picture);
  return picture;
}

void LockerForm::OnDpiChanged() {
  for (HWND picture : iconPictures_) {
    SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(ProgramIcon(Scale(32))), 0);
  }
}

HWND LockerForm::AddBoldLabel(const std::wstring& text, const Rect96& rect, COLORREF colour) {
  HWND label = AddControl(WC_STATICW, text, SS_LEFT | SS_NOPREFIX, rect, -1);
  UseBoldFont(label);
  if (colour != CLR_INVALID) SetControlColours(label, colour);
  return label;
}

int LockerForm::TextWidth96(HWND control, const std::wstring& text) const {
  WindowDC dc(control);
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  SelectGuard keep(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  // Pixels are turned back into 96-DPI units: 150 pixels at 144 DPI give 150 * 96 / 144 = 100.
  return MulDiv(size.cx, kBaseDpi, static_cast<int>(Dpi()));
}

bool LockerForm::OnSetCursor(int /*hitTest*/) {
  if (!Busy()) return false;
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // True stops the default handling, which would set the ordinary pointer again at the next mouse
  // move.
  return true;
}

void LockerForm::OnDestroy() {
  HideLimitTip();
  // The work may hold a password; it ends within seconds, and what it
  // would have done next is dropped with the window.
  if (worker_.joinable()) worker_.join();
  done_ = nullptr;
  if (EndsProgramWhenClosed()) EndProgram();
}

}  // namespace quenby::locker
