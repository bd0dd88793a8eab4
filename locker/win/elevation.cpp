/*
 * Tells whether the process token is elevated, and starts the same program again through the runas
 * verb, without ending this copy whether or not the start succeeds.
 */
#include "locker/win/elevation.h"

#include <windows.h>
#include <shellapi.h>

#include "locker/core/install_layout.h"
#include "locker/win/places.h"
#include "platform/win/handles.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby::locker {

bool IsElevated() {
  KernelHandle token;
  // A token that cannot be opened or queried counts as not elevated.
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  return GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof(elevation), &size) &&
         elevation.TokenIsElevated != 0;
}

SystemError RestartElevated(HWND owner, const std::wstring& arguments) {
  const std::wstring program = RunningProgram().wstring();
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  // The call returns only when the launch is finished, so program and arguments, which info merely
  // points to, stay valid throughout.
  info.fMask = SEE_MASK_NOASYNC;
  info.lpVerb = L"runas";
  info.lpFile = program.c_str();
  info.lpParameters = arguments.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&info)) return {};
  // Declining the system's prompt ends here too ("The operation was canceled by the user.").
  const SystemError error = SystemError::Last(L"The program could not be started with administrator rights.");
  ShowMessage(owner,
              L"This needs administrator rights, and the program could not be started with them:\n" + error.text +
                  L"\n\nNothing was changed.",
              Widen(kAppTitle), PromptIcon::Error);
  return error;
}

}  // namespace quenby::locker
