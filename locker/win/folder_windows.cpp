#include "locker/win/folder_windows.h"
#include "locker/win/resource_ids.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "locker/core/command_line.h"
#include "locker/core/folder_rules.h"
#include "locker/core/install_layout.h"
#include "locker/win/folder_access.h"
#include "locker/win/folder_lock.h"
#include "locker/win/locked_folders.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"
#include "platform/win/work_area_placement.h"

namespace quenby::locker {
namespace {

constexpr COLORREF kDarkBlue = RGB(0, 0, 192);
constexpr int kMinimumWidth = 360;
constexpr int kLabelLeft = 56;
constexpr int kMargin = 12;

std::wstring AppTitle() { return Widen(kAppTitle); }

}  // namespace

WindowOptions FolderPasswordForm::Options() const {
  return {.caption = FormTexts().caption,
          .clientSize = {kMinimumWidth, 100},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
          .placement = Placement::SystemDefault,
          .iconResource = IDI_PROGRAM};
}

bool FolderPasswordForm::Create(HWND owner) {
  if (!Window::Create(owner)) return false;
  // Sizing comes before centring and the work-area check, which both depend on the final size.
  FitToFolderLabel();
  centerform(Handle());
  KeepInsideWorkArea(Handle());
  AddPathTooltip();
  SetFocus(password_);
  return true;
}

// The folder label grows with its text, and the window with it, but never
// beyond the screen's work area: a longer path is shortened in the middle
// (the label's path ellipsis) and shown whole in the label's tooltip.
void FolderPasswordForm::FitToFolderLabel() {
  const int widest = MulDiv(WorkAreaWidth(Handle()), kBaseDpi, static_cast<int>(Dpi())) - 2 * kMargin;
  // With kBaseDpi 96, a work area of 1920 pixels at 144 DPI is 1280 units, so widest is 1256 and
  // the label gets at most 1188. Text 200 wide gives a label of 204 and a width of 272, which
  // kMinimumWidth raises to 360.
  const int labelWidth = std::min(TextWidth96(folderLabel_, LabelText()) + 4, widest - kLabelLeft - kMargin);
  const int width = std::max(kMinimumWidth, kLabelLeft + labelWidth + kMargin);
  MoveControl(folderLabel_, {kLabelLeft, 14, labelWidth, 16});
  RECT frame{0, 0, Scale(width), Scale(100)};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)), Dpi());
  // The adjusted rectangle starts at negative coordinates, so its size is the difference of its
  // edges, not right and bottom.
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FolderPasswordForm::AddPathTooltip() {
  // TTS_NOPREFIX keeps an ampersand in a path from being taken as a prefix mark.
  tooltip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr));
  if (!tooltip_) return;
  std::wstring text = LabelText();
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // uId is the label's handle, and the tooltip subclasses the label to see its mouse messages, so
  // the window need not relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(folderLabel_);
  tool.lpszText = text.data();
  SendMessageW(tooltip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Long paths wrap in the tooltip instead of running off the screen.
  SendMessageW(tooltip_.get(), TTM_SETMAXTIPWIDTH, 0, Scale(480));
}

void FolderPasswordForm::OnCreate() {
  const Texts texts = FormTexts();
  AddIconPicture(12, 12);
  folderLabel_ = AddBoldLabel(LabelText(), {kLabelLeft, 14, kMinimumWidth - kLabelLeft - kMargin, 16}, kDarkBlue);
  // SS_NOTIFY: the label takes the mouse, so its tooltip shows the whole path.
  SetWindowLongW(folderLabel_, GWL_STYLE, GetWindowLongW(folderLabel_, GWL_STYLE) | SS_PATHELLIPSIS | SS_NOTIFY);
  prompt_ = AddBoldLabel(texts.prompt, {kLabelLeft, 40, 290, 18});
  if (texts.largePrompt) MakePromptFont();
  password_ = AddPasswordBox({kLabelLeft, 62, 180, 23}, 100);
  // IDOK: Enter in the password box presses the button.
  AddControl(WC_BUTTONW, texts.button, WS_TABSTOP | BS_DEFPUSHBUTTON, {244, 61, 100, 25}, IDOK);
  OnClick(IDOK, [this] { OnButton(); });
}

void FolderPasswordForm::MakePromptFont() {
  LOGFONTW lf{};
  GetObjectW(BoldFont(), sizeof(lf), &lf);
  // Ten points in pixels, so -20 at 144 DPI. A negative value asks for character height without
  // internal leading.
  lf.lfHeight = -MulDiv(10, static_cast<int>(Dpi()), 72);
  promptFont_.reset(CreateFontIndirectW(&lf));
  SendMessageW(prompt_, WM_SETFONT, reinterpret_cast<WPARAM>(promptFont_.get()), TRUE);
}

void FolderPasswordForm::OnDpiChanged() {
  LockerForm::OnDpiChanged();
  // Empty when the texts ask for no large prompt; otherwise the font is rebuilt from the bold font
  // at the new DPI.
  if (promptFont_) MakePromptFont();
}

void FolderPasswordForm::OnButton() {
  // Shared ownership keeps the password alive as long as the work that reads it, and lets the work
  // fill the answer that the second function reads. The work does not capture this, so it cannot
  // touch the window.
  auto typed = std::make_shared<SecretWide>(SecretFromEditBox(password_));
  auto answer = std::make_shared<PasswordAnswer>();
  RunBusy([typed, answer] { *answer = checkpassword(typed->View()); }, [this, answer] { OnChecked(*answer); });
}

void FolderPasswordForm::OnChecked(const PasswordAnswer& answer) {
  switch (answer.check) {
    // Returns before the focus call below, as Act has destroyed the window by then.
    case PasswordCheck::Accepted: Act(); return;
    case PasswordCheck::Refused:
      ShowMessage(Handle(), L"Invalied password ", FormTexts().refusalTitle, PromptIcon::Error);
      break;
    case PasswordCheck::Unavailable: ShowMessage(Handle(), answer.whyUnavailable, AppTitle(), PromptIcon::Error); break;
  }
  FocusAndSelectAll(password_);
}

void FolderPasswordForm::ReportRenameFailure(const wchar_t* what, const std::wstring& reason) {
  ShowMessage(Handle(), std::wstring(what) + L"\n" + PathForMessage(folder_) + L"\n\n" + reason, AppTitle(),
              PromptIcon::Error);
  Destroy();
}

FolderPasswordForm::Texts LockWindow::FormTexts() const {
  return {L"Vaultkeep", L"Enter Password", L"Lock Folder", L"Osgood's Vaultkeep", false};
}

void LockWindow::lockfolder() {
  const std::wstring locked = Widen(LockedPath(Narrow(Folder())));
  const RenameResult result = RenameInPlace(Folder(), locked);
  if (!result.ok) {
    ReportRenameFailure(L"The folder could not be locked:", result.reason);
    return;
  }
  // So that uninstalling can name it and offer to unlock it.
  RememberLockedFolder(locked);
  Destroy();
}

FolderPasswordForm::Texts UnlockWindow::FormTexts() const {
  return {L"Unlock Folder ", L"Enter Password to Unlock Folder", L"Unlock Folder", L"Vaultkeep", true};
}

std::wstring UnlockWindow::LabelText() const {
  // When UnlockedFolderOf yields no value, the path is shown unchanged.
  return Widen(UnlockedFolderOf(Narrow(Folder())).value_or(Narrow(Folder())));
}

void UnlockWindow::unlockfolder() {
  const std::wstring unlocked = LabelText();
  const RenameResult result = RenameInPlace(Folder(), unlocked);
  if (!result.ok) {
    ReportRenameFailure(L"The folder could not be unlocked:", result.reason);
    return;
  }
  ForgetLockedFolder(Folder());
  ShowMessage(Handle(), L"Folder unlocked", AppTitle(), PromptIcon::Information);
  // Only ever shown as a folder, in the file manager: never opened through
  // whatever program a file of that name would start.
  ShowFolder(Handle(), unlocked);
  Destroy();
}

}  // namespace quenby::locker
