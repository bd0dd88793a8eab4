// Cloister's start-up: read the command line once, open at most one window,
// end when that window is done.
#include <windows.h>

#include <string>

#include "locker/core/command_line.h"
#include "locker/core/install_layout.h"
#include "locker/win/elevation.h"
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

// Modes that write to the system folder, Program Files or the machine's keys
// run elevated: without the rights, an elevated copy with the same arguments
// takes over and this one ends.
bool RunsHere(SingleInstance& instance, const std::wstring& arguments) {
  if (IsElevated()) return true;
  instance.Release();
  RestartElevated(arguments);
  return false;
}

template <typename Form>
int RunModeless(Form& form) {
  if (!form.Create(nullptr)) return 1;
  form.Show();
  return RunMessageLoop();
}

int Main() {
  SetProgramName("Cloister");
  ComApartment com;
  SingleInstance instance;
  const std::string commandLine(ArgumentsOf(Narrow(GetCommandLineW())));
  const std::wstring arguments = Widen(commandLine);
  const std::wstring folder = Widen(folderarg(commandLine));
  StartFacts facts;
  facts.anotherInstance = instance.AnotherWasRunning();
  facts.passwordFileExists = Exists(PasswordFile());
  facts.pathExists = [](std::string_view path) { return Exists(Widen(path)); };

  switch (ChooseStartMode(commandLine, facts)) {
    case StartMode::End:
      return 0;
    case StartMode::ChangePassword: {
      if (!RunsHere(instance, arguments)) return 0;
      frmchangepass form;
      return RunModeless(form);
    }
    case StartMode::Uninstall: {
      if (!RunsHere(instance, arguments)) return 0;
      const std::wstring title = Widen(kAppTitle);
      if (ShowMessage(nullptr, L"Are  you sure you want to Uninstall " + title, L"Uninstall", PromptIcon::Question,
                      PromptButtons::YesNo) != PromptAnswer::Yes) {
        return 0;
      }
      if (!frmuninst::CheckInstalled(nullptr)) return 0;
      frmuninst form;
      if (form.Create(nullptr)) form.ShowModal();
      return 0;
    }
    case StartMode::Unlock: {
      frmunlock form(folder);
      return RunModeless(form);
    }
    case StartMode::Lock: {
      frmlock form(folder);
      return RunModeless(form);
    }
    case StartMode::Help: {
      // Fails quietly without administrator rights; the keys then stay as they are.
      shellregistration(false);
      frmlockhelp form(instance);
      return RunModeless(form);
    }
    case StartMode::Install: {
      if (!RunsHere(instance, arguments)) return 0;
      frminstall form(instance);
      return RunModeless(form);
    }
  }
  return 0;
}

}  // namespace
}  // namespace quenby::locker

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return quenby::locker::Main(); }
