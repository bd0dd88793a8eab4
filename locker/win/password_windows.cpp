#include "locker/win/password_windows.h"
#include "locker/win/resource_ids.h"

#include <commctrl.h>

#include <memory>

#include "locker/core/install_layout.h"
#include "locker/core/password_rules.h"
#include "locker/win/password_store.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

constexpr int kActionButton = 200;
constexpr DWORD kFixedDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;

std::wstring AppTitle() { return Widen(kAppTitle); }

std::wstring SaveFailure(const SystemError& error) { return L"The password could not be saved:\n" + error.text; }

}  // namespace

WindowOptions SetPasswordWindow::Options() const {
  return {.caption = L"Vaultkeep",
          .clientSize = {400, 188},
          .style = kFixedDialogStyle,
          .placement = Placement::SystemDefault,
          .iconResource = IDI_PROGRAM};
}

bool SetPasswordWindow::Create(HWND owner) {
  if (!Window::Create(owner)) return false;
  // centerform measures the frame of an existing window, so it has to follow the base Create; its
  // position replaces the system's placement asked for in Options.
  centerform(Handle());
  SetFocus(password_);
  return true;
}

void SetPasswordWindow::OnCreate() {
  AddControl(WC_BUTTONW, L"", BS_GROUPBOX, {8, 2, 384, 62}, -1);
  AddIconPicture(18, 18);
  AddControl(WC_STATICW,
             L"Set your master password  this password is used to lock and unlock folders.Don't forgot the password",
             SS_LEFT | SS_NOPREFIX, {60, 16, 322, 40}, -1);
  AddControl(WC_BUTTONW, L"", BS_GROUPBOX, {8, 68, 384, 114}, -1);
  AddBoldLabel(L"Enter Password", {20, 82, 200, 16});
  password_ = AddPasswordBox({20, 100, 200, 23}, 101);
  AddBoldLabel(L"Confirm Password", {20, 130, 200, 16});
  confirm_ = AddPasswordBox({20, 148, 200, 23}, 102);
  AddControl(WC_BUTTONW, L"&Set Password", WS_TABSTOP | BS_DEFPUSHBUTTON, {240, 146, 136, 27}, kActionButton);
  OnClick(kActionButton, [this] { OnSetPassword(); });
  // Enter arrives as IDOK; it presses the button only from the confirm box.
  OnClick(IDOK, [this] {
    if (GetFocus() == confirm_) OnSetPassword();
  });
}

void SetPasswordWindow::OnSetPassword() {
  auto password = std::make_shared<SecretWide>(SecretFromEditBox(password_));
  {
    const SecretWide confirm = SecretFromEditBox(confirm_);
    // Blanks at the ends do not count, so nothing but blanks is no password either.
    if (IsEmptyPassword(password->View())) {
      ShowMessage(Handle(), L"You should enter a valied password", L"Quenby Vaultkeep", PromptIcon::Error);
      FocusAndSelectAll(password_);
      return;
    }
    if (password->View() != confirm.View()) {
      ShowMessage(Handle(), L"Confirm does not match", L"Quenby Vaultkeep", PromptIcon::Error);
      FocusAndSelectAll(confirm_);
      return;
    }
  }
  auto result = std::make_shared<SystemError>();
  RunBusy([password, result] { *result = storepassword(password->View()); },
          [this, result] {
            // Installing without a stored password would lock the user out, so
            // a failed write keeps the window open instead of going on.
            if (!result->Ok()) {
              ShowMessage(Handle(), SaveFailure(*result), AppTitle(), PromptIcon::Error);
              return;
            }
            saved_ = true;
            Destroy();
          });
}

// Centred on the help window that opened it, or on the screen when started alone.
WindowOptions ChangePasswordWindow::Options() const {
  return {.caption = L"Change Password",
          .clientSize = {330, 264},
          .style = kFixedDialogStyle,
          .placement = Placement::CentreOwner,
          .iconResource = IDI_PROGRAM};
}

bool ChangePasswordWindow::Create(HWND owner) {
  if (!Window::Create(owner)) return false;
  // old_ is filled in OnCreate, so the focus can be set only after the base Create has succeeded.
  SetFocus(old_);
  return true;
}

void ChangePasswordWindow::OnCreate() {
  AddControl(WC_BUTTONW, L"", BS_GROUPBOX, {8, 2, 314, 54}, -1);
  AddIconPicture(18, 16);
  AddControl(WC_STATICW, L"Change your master password", SS_LEFT | SS_NOPREFIX, {60, 25, 250, 18}, -1);
  AddControl(WC_BUTTONW, L"", BS_GROUPBOX, {8, 60, 314, 162}, -1);
  AddBoldLabel(L"Old Password", {20, 74, 200, 16});
  old_ = AddPasswordBox({20, 92, 200, 23}, 101);
  AddBoldLabel(L"New Password", {20, 122, 200, 16});
  new_ = AddPasswordBox({20, 140, 200, 23}, 102);
  AddBoldLabel(L"Confirm Password", {20, 170, 200, 16});
  confirm_ = AddPasswordBox({20, 188, 200, 23}, 103);
  AddControl(WC_BUTTONW, L"Change Password", WS_TABSTOP | BS_DEFPUSHBUTTON, {186, 230, 136, 27}, kActionButton);
  OnClick(kActionButton, [this] { OnChangePassword(); });
  // Enter arrives as IDOK; it presses the button only from the confirm box.
  OnClick(IDOK, [this] {
    if (GetFocus() == confirm_) OnChangePassword();
  });
}

void ChangePasswordWindow::OnChangePassword() {
  auto fresh = std::make_shared<SecretWide>(SecretFromEditBox(new_));
  {
    const SecretWide confirm = SecretFromEditBox(confirm_);
    if (confirm.View() != fresh->View()) {
      ShowMessage(Handle(), L"Confirm does not match", L"Vaultkeep", PromptIcon::Error);
      FocusAndSelectAll(confirm_);
      return;
    }
  }
  // A password is never empty: an empty one would open every folder to anyone.
  if (IsEmptyPassword(fresh->View())) {
    ShowMessage(Handle(), L"You should enter a valied password", L"Vaultkeep", PromptIcon::Error);
    FocusAndSelectAll(new_);
    return;
  }
  auto old = std::make_shared<SecretWide>(SecretFromEditBox(old_));
  auto answer = std::make_shared<PasswordAnswer>();
  auto stored = std::make_shared<SystemError>();
  // The new password is stored only after the old one was accepted.
  RunBusy(
      [old, fresh, answer, stored] {
        *answer = checkpassword(old->View());
        if (answer->check == PasswordCheck::Accepted) *stored = storepassword(fresh->View());
      },
      [this, answer, stored] {
        if (answer->check != PasswordCheck::Accepted) {
          ShowMessage(Handle(),
                      answer->check == PasswordCheck::Refused ? L"Invlied old password" : answer->whyUnavailable,
                      AppTitle(), PromptIcon::Error);
          FocusAndSelectAll(old_);
          return;
        }
        if (!stored->Ok()) {
          ShowMessage(Handle(), SaveFailure(*stored) + L"\nThe old password is still in force.", AppTitle(),
                      PromptIcon::Error);
          return;
        }
        ShowMessage(Handle(), L"Password changed", AppTitle(), PromptIcon::Information);
        EndProgram();
      });
}

}  // namespace quenby::locker
