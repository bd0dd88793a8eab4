// Cloister's start-up: read the command line once, open at most one window,
// end when that window is done.
#include <windows.h>

#include <string>

#include "locker/core/command_line.h"
#include "locker/core/folder_rules.h"
#include "locker/core/install_layout.h"
#include "locker/win/elevation.h"
#include "locker/win/folder_access.h"
#include "locker/win/folder_windows.h"
#include "locker/win/help_window.h"
#include "locker/win/install_windows.h"
#include "locker/win/installation.h"
#include "locker/win/password_store.h"
#include "locker/win/password_windows.h"
#include "locker/win/single_instance.h"
#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring AppTitle() { return Widen(kAppTitle); }

// Modes that write to the system folder, Program Files or the machine's keys
// run elevated: without the rights, an elevated copy with the same arguments
// takes over and this one ends.
bool RunsHere(SingleInstance& instance, const std::wstring& arguments) {
  if (IsElevated()) return true;
  instance.Release();
  RestartElevated(nullptr, arguments);
  return false;
}

// Another copy holds the name: its window comes to the front, or the user
// learns why nothing opens.
int ShowTheOtherCopy(const SingleInstance& instance) {
  if (instance.ShowOtherWindow()) return 0;
  ShowMessage(nullptr,
              AppTitle() +
                  L" is already running, but its window cannot be shown now. "
                  L"Finish or close the other copy, then try again.",
              AppTitle(), PromptIcon::Information);
  return 0;
}

template <typename Form>
int RunModeless(SingleInstance& instance, Form& form) {
  if (!form.Create(nullptr)) return 1;
  instance.SetWindow(form.Handle());
  form.Show();
  return RunMessageLoop();
}

// Folder starts check the folder before any window asks for the password.
template <typename Form>
int RunFolderForm(SingleInstance& instance, const std::wstring& raw, FolderAction action) {
  const std::wstring folder = NormalisedFullPath(raw);
  const FolderRefusal refusal = action == FolderAction::Lock ? CheckLock(folder) : CheckUnlock(folder);
  if (refusal != FolderRefusal::None) {
    ShowMessage(nullptr, Widen(RefusalMessage(refusal, action, Narrow(raw))), AppTitle(), PromptIcon::Error);
    return 0;
  }
  Form form(folder);
  return RunModeless(instance, form);
}

int Main() {
  SetProgramName("Cloister");
  ComApartment com;
  SingleInstance instance;
  const std::string commandLine(ArgumentsOf(Narrow(GetCommandLineW())));
  const std::wstring arguments = Widen(commandLine);
  // Before anything else: a folder named by its short 8.3 name would lose its
  // long name through lock and unlock, and a locked one would not be told by its suffix.
  const std::wstring folder = LongFormOf(Widen(folderarg(commandLine)));
  StartFacts facts;
  facts.passwordFileExists = Exists(PasswordFile());
  const StartMode mode = ChooseStartMode(commandLine, Narrow(folder), facts);
  // Modes with a window of their own run once; folder starts run beside others.
  if (instance.AnotherWasRunning() && mode != StartMode::End && mode != StartMode::Lock && mode != StartMode::Unlock) {
    return ShowTheOtherCopy(instance);
  }

  switch (mode) {
    case StartMode::End: return 0;
    case StartMode::ChangePassword: {
      if (!RunsHere(instance, arguments)) return 0;
      ChangePasswordWindow form;
      return RunModeless(instance, form);
    }
    case StartMode::Uninstall: {
      if (!RunsHere(instance, arguments)) return 0;
      if (ShowMessage(nullptr, L"Are  you sure you want to Uninstall " + AppTitle(), L"Uninstall", PromptIcon::Question,
                      PromptButtons::YesNo) != PromptAnswer::Yes) {
        return 0;
      }
      if (!UninstallWindow::CheckInstalled(nullptr)) return 0;
      UninstallWindow form;
      if (!form.Create(nullptr)) return 1;
      instance.SetWindow(form.Handle());
      form.ShowModal();
      return 0;
    }
    case StartMode::Unlock: return RunFolderForm<UnlockWindow>(instance, folder, FolderAction::Unlock);
    case StartMode::Lock: return RunFolderForm<LockWindow>(instance, folder, FolderAction::Lock);
    case StartMode::Help: {
      // Fails quietly without administrator rights; the keys then stay as they are.
      shellregistration(false);
      LockerHelpWindow form(instance);
      return RunModeless(instance, form);
    }
    case StartMode::Install: {
      if (!RunsHere(instance, arguments)) return 0;
      InstallWindow form(instance);
      return RunModeless(instance, form);
    }
  }
  return 0;
}

}  // namespace
}  // namespace quenby::locker

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return quenby::locker::Main(); }
