/*
 * Drives installing and uninstalling from two small windows. Installing first opens a modal
 * SetPasswordWindow, and only a saved password leads on to installprogram, which copies the files
 * and starts the installed copy. For uninstalling, CheckInstalled looks for the password file
 * before the window is made; the typed password then goes through checkpassword on a worker
 * thread, and only an Accepted answer reaches UninstallFilesAndEntries.
 */
#include "locker/win/install_windows.h"
#include "locker/win/resource_ids.h"

#include <commctrl.h>

#include <memory>

#include "locker/core/install_layout.h"
#include "locker/win/installation.h"
#include "locker/win/password_store.h"
#include "locker/win/places.h"
#include "locker/win/password_windows.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

constexpr int kInstallButton = 200;
constexpr int kUninstallButton = 201;
constexpr COLORREF kWhite = RGB(255, 255, 255);

std::wstring AppTitle() { return Widen(kAppTitle); }

}  // namespace

WindowOptions InstallWindow::Options() const {
  return {.caption = L"Vaultkeep",
          .clientSize = {360, 124},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
          .background = kWhite,
          .iconResource = IDI_PROGRAM};
}

void InstallWindow::OnCreate() {
  AddControl(WC_STATICW,
             L"Vaultkeep locks folders with one master password. Locking hides a folder; it does not encrypt it.",
             SS_CENTER | SS_NOPREFIX, {12, 14, 336, 48}, -1);
  AddControl(WC_BUTTONW, L"Install Vaultkeep...", WS_TABSTOP | BS_DEFPUSHBUTTON, {105, 76, 150, 28}, kInstallButton);
  OnClick(kInstallButton, [this] { OnInstall(); });
}

void InstallWindow::OnInstall() {
  {
    // The inner block destroys the password window before the install steps run, so this window
    // alone is left to own the message that installprogram shows.
    SetPasswordWindow setPassword;
    if (!setPassword.Create(Handle())) return;
    setPassword.ShowModal();
    // Closed without a password: the program is ending and nothing is installed.
    if (!setPassword.Saved()) return;
  }
  installprogram(Handle(), instance_);
  // InstallWindow does not override EndsProgramWhenClosed, so OnDestroy posts the quit message and
  // this copy ends while the installed one runs on.
  Destroy();
}

bool UninstallWindow::CheckInstalled(HWND owner) {
  // The password file stands for the whole installation, since checkpassword can accept nothing
  // without it. A failed attribute query counts as not installed, whatever the cause.
  if (GetFileAttributesW(PasswordFile().c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  ShowMessage(owner, L"The program is allready uninstalled", AppTitle(), PromptIcon::Error);
  return false;
}

WindowOptions UninstallWindow::Options() const {
  return {.caption = L"Uninstall",
          .clientSize = {330, 150},
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
          .iconResource = IDI_PROGRAM};
}

bool UninstallWindow::Create(HWND owner) {
  if (!Window::Create(owner)) return false;
  SetFocus(password_);
  return true;
}

void UninstallWindow::OnCreate() {
  AddControl(WC_BUTTONW, L"", BS_GROUPBOX, {8, 2, 314, 54}, -1);
  AddIconPicture(18, 16);
  AddControl(WC_STATICW, L"Uninstall Tandem Vaultkeep...", SS_LEFT | SS_NOPREFIX, {60, 25, 250, 18}, -1);
  AddControl(WC_STATICW, L"Enter  password to uninstall", SS_LEFT | SS_NOPREFIX, {12, 70, 300, 16}, -1);
  password_ = AddPasswordBox({12, 90, 200, 23}, 101, 0);
  // Enter (IDOK) has no meaning here: only the button uninstalls.
  AddControl(WC_BUTTONW, L"Uninstall", WS_TABSTOP | BS_PUSHBUTTON, {222, 89, 100, 25}, kUninstallButton);
  OnClick(kUninstallButton, [this] { OnUninstall(); });
}

void UninstallWindow::OnUninstall() {
  // Both values sit in shared pointers because std::function needs copyable callables and the
  // answer must reach the second one. FinishWork joins the worker before that one reads the
  // answer, so no lock is needed.
  auto typed = std::make_shared<SecretWide>(SecretFromEditBox(password_));
  auto answer = std::make_shared<PasswordAnswer>();
  RunBusy([typed, answer] { *answer = checkpassword(typed->View()); },
          [this, answer] {
            if (answer->check != PasswordCheck::Accepted) {
              ShowMessage(Handle(),
                          answer->check == PasswordCheck::Refused ? L"Invalied password " : answer->whyUnavailable,
                          AppTitle(), PromptIcon::Error);
              FocusAndSelectAll(password_);
              return;
            }
            UninstallFilesAndEntries(CurrentLayout());
            ShowMessage(Handle(), AppTitle() + L" Uninstalled", L"Uninstall", PromptIcon::Information);
            EndProgram();
          });
}

}  // namespace quenby::locker
