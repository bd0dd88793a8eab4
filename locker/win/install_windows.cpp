#include "locker/win/install_windows.h"
#include "locker/win/resource_ids.h"

#include <commctrl.h>

#include <memory>
#include <optional>
#include <vector>

#include "locker/core/command_line.h"
#include "locker/core/folder_rules.h"
#include "locker/core/install_layout.h"
#include "locker/win/folder_access.h"
#include "locker/win/folder_lock.h"
#include "locker/win/installation.h"
#include "locker/win/locked_folders.h"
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

constexpr std::size_t kFoldersNamed = 8;

std::wstring AppTitle() { return Widen(kAppTitle); }

// The folders one under the other, at most kFoldersNamed of them.
std::wstring FolderList(const std::vector<std::wstring>& folders) {
  std::wstring list;
  for (std::size_t i = 0; i < folders.size() && i < kFoldersNamed; ++i) list += PathForMessage(folders[i]) + L"\n";
  if (folders.size() > kFoldersNamed) {
    list += L"and " + std::to_wstring(folders.size() - kFoldersNamed) + L" more\n";
  }
  return list;
}

std::wstring WayBackAfterUninstall() {
  return L"To get such a folder back later, install Vaultkeep again and unlock it, or rename it and remove \"" +
         Widen(kLockSuffix) + L"\" from the end of its name.";
}

std::wstring LockedFoldersQuestion(const std::vector<std::wstring>& folders) {
  const bool one = folders.size() == 1;
  const std::wstring them = one ? L"it" : L"them";
  return std::wstring(one ? L"This folder is still locked:\n\n" : L"These folders are still locked:\n\n") +
         FolderList(folders) + L"\nWithout Vaultkeep a locked folder cannot be unlocked. Unlock " + them +
         L" now with the password you typed?\n\nYes: unlock " + them + L", then uninstall.\nNo: uninstall and leave " +
         them + L" locked.\nCancel: do not uninstall.";
}

struct UnlockFailure {
  std::wstring folder;
  std::wstring reason;
};

// Unlocks each folder in place; those that cannot be are left as they are.
std::vector<UnlockFailure> UnlockAll(const std::vector<std::wstring>& folders) {
  std::vector<UnlockFailure> failures;
  for (const std::wstring& locked : folders) {
    const std::optional<std::string> unlocked = UnlockedFolderOf(Narrow(locked));
    const RenameResult result = unlocked ? RenameInPlace(locked, Widen(*unlocked))
                                         : RenameResult{false, L"Its name does not end in the lock suffix."};
    if (result.ok) {
      ForgetLockedFolder(locked);
    } else {
      failures.push_back({locked, result.reason});
    }
  }
  return failures;
}

std::wstring UnlockFailuresQuestion(const std::vector<UnlockFailure>& failures) {
  std::wstring text = L"These folders could not be unlocked and are still locked:\n\n";
  for (std::size_t i = 0; i < failures.size() && i < kFoldersNamed; ++i) {
    text += PathForMessage(failures[i].folder) + L"\n" + failures[i].reason + L"\n";
  }
  if (failures.size() > kFoldersNamed) text += L"and " + std::to_wstring(failures.size() - kFoldersNamed) + L" more\n";
  return text + L"\nUninstall anyway and leave them locked?";
}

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
          .clientSize = {330, 190},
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
  password_ = AddPasswordBox({12, 90, 200, 23}, 101);
  // Enter (IDOK) has no meaning here: only the button uninstalls.
  AddControl(WC_BUTTONW, L"Uninstall", WS_TABSTOP | BS_PUSHBUTTON, {222, 89, 100, 25}, kUninstallButton);
  OnClick(kUninstallButton, [this] { OnUninstall(); });
  // What happens to locked folders, said before anything is removed.
  AddControl(WC_STATICW,
             L"Before anything is removed, the folders you locked on this account are listed and can be unlocked. "
             L"Folders locked on other accounts cannot be known here and stay locked.",
             SS_LEFT | SS_NOPREFIX, {12, 124, 310, 58}, -1);
}

void UninstallWindow::OnUninstall() {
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
            Uninstall();
          });
}

void UninstallWindow::Uninstall() {
  std::vector<std::wstring> stillLocked = LockedFoldersOnRecord();
  if (!stillLocked.empty()) {
    switch (ShowMessage(Handle(), LockedFoldersQuestion(stillLocked), L"Uninstall", PromptIcon::Question,
                        PromptButtons::YesNoCancel)) {
      case PromptAnswer::Yes: {
        const std::vector<UnlockFailure> failures = UnlockAll(stillLocked);
        stillLocked.clear();
        for (const UnlockFailure& failure : failures) stillLocked.push_back(failure.folder);
        if (!failures.empty() && ShowMessage(Handle(), UnlockFailuresQuestion(failures), L"Uninstall",
                                             PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes) {
          return;
        }
        break;
      }
      case PromptAnswer::No: break;
      default: return;  // nothing is removed
    }
  }
  UninstallFilesAndEntries(CurrentLayout());
  std::wstring done = AppTitle() + L" Uninstalled";
  if (!stillLocked.empty()) {
    done += L"\n\n" + std::to_wstring(stillLocked.size()) +
            (stillLocked.size() == 1 ? L" folder stays locked. " : L" folders stay locked. ") + WayBackAfterUninstall();
  }
  ShowMessage(Handle(), done, L"Uninstall", PromptIcon::Information);
  EndProgram();
}

}  // namespace quenby::locker
