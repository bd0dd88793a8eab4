#include "locker/win/folder_windows.h"
#include "locker/win/resources.h"

#include <commctrl.h>

#include <algorithm>

#include "locker/core/command_line.h"
#include "locker/core/install_layout.h"
#include "locker/win/folder_lock.h"
#include "locker/win/password_store.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

constexpr COLORREF kDarkBlue = RGB(0, 0, 192);
constexpr int kMinimumWidth = 360;
constexpr int kLabelLeft = 56;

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
  FitToFolderLabel();
  centerform(Handle());
  SetFocus(password_);
  return true;
}

// The folder label grows with its text, and the window with it.
void FolderPasswordForm::FitToFolderLabel() {
  const int labelWidth = TextWidth96(folderLabel_, LabelText()) + 4;
  const int width = std::max(kMinimumWidth, kLabelLeft + labelWidth + 12);
  MoveControl(folderLabel_, {kLabelLeft, 14, labelWidth, 16});
  RECT frame{0, 0, Scale(width), Scale(100)};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(Handle(), GWL_EXSTYLE)), Dpi());
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FolderPasswordForm::OnCreate() {
  const Texts texts = FormTexts();
  AddIconPicture(12, 12);
  folderLabel_ = AddBoldLabel(LabelText(), {kLabelLeft, 14, kMinimumWidth - kLabelLeft - 12, 16}, kDarkBlue);
  prompt_ = AddBoldLabel(texts.prompt, {kLabelLeft, 40, 290, 18});
  if (texts.largePrompt) MakePromptFont();
  password_ = AddPasswordBox({kLabelLeft, 62, 180, 23}, 100, texts.maxChars);
  // IDOK: Enter in the password box presses the button.
  AddControl(WC_BUTTONW, texts.button, WS_TABSTOP | BS_DEFPUSHBUTTON, {244, 61, 100, 25}, IDOK);
}

void FolderPasswordForm::MakePromptFont() {
  LOGFONTW lf{};
  GetObjectW(BoldFont(), sizeof(lf), &lf);
  lf.lfHeight = -MulDiv(10, static_cast<int>(Dpi()), 72);
  promptFont_.reset(CreateFontIndirectW(&lf));
  SendMessageW(prompt_, WM_SETFONT, reinterpret_cast<WPARAM>(promptFont_.get()), TRUE);
}

void FolderPasswordForm::OnDpiChanged() {
  LockerForm::OnDpiChanged();
  if (promptFont_) MakePromptFont();
}

LRESULT FolderPasswordForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
    OnButton();
    return 0;
  }
  return LockerForm::OnMessage(message, wParam, lParam);
}

void FolderPasswordForm::OnButton() {
  const Texts texts = FormTexts();
  PasswordCheck check;
  {
    const SecretText typed = SecretText::FromWindow(password_);
    check = checkpassword(typed.Text());
  }
  switch (check) {
    case PasswordCheck::Accepted:
      Act();
      return;
    case PasswordCheck::Refused:
      ShowMessage(Handle(), L"Invalied password ", texts.refusalTitle, PromptIcon::Error);
      break;
    case PasswordCheck::Unavailable:
      ShowMessage(Handle(), PasswordUnavailableMessage(), AppTitle(), PromptIcon::Error);
      break;
  }
  FocusAndSelectAll(password_);
}

void FolderPasswordForm::ReportRenameFailure(const wchar_t* what, const std::wstring& reason) {
  ShowMessage(Handle(), std::wstring(what) + L"\n" + folder_ + L"\n\n" + reason, AppTitle(), PromptIcon::Error);
  Destroy();
}

FolderPasswordForm::Texts frmlock::FormTexts() const {
  return {L"Vaultkeep", L"Enter Password", L"Lock Folder", L"Osgood's Vaultkeep", 10, false};
}

void frmlock::lockfolder() {
  const RenameResult result = RenameInPlace(Folder(), Widen(LockedPath(Narrow(Folder()))));
  if (!result.ok) {
    ReportRenameFailure(L"The folder could not be locked:", result.reason);
    return;
  }
  Destroy();
}

FolderPasswordForm::Texts frmunlock::FormTexts() const {
  return {L"Unlock Folder ", L"Enter Password to Unlock Folder", L"Unlock Folder", L"Vaultkeep", 0, true};
}

std::wstring frmunlock::LabelText() const { return Widen(UnlockedPath(Narrow(Folder()))); }

void frmunlock::unlockfolder() {
  const std::wstring unlocked = LabelText();
  const RenameResult result = RenameInPlace(Folder(), unlocked);
  if (!result.ok) {
    ReportRenameFailure(L"The folder could not be unlocked:", result.reason);
    return;
  }
  ShowMessage(Handle(), L"Folder unlocked", AppTitle(), PromptIcon::Information);
  Shell().Open(Handle(), unlocked, L"", {});
  Destroy();
}

}  // namespace quenby::locker
