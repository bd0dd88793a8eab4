#include "shell/win/launcher_instance.h"

namespace quenby::shell {
namespace {

constexpr wchar_t kMutexName[] = L"Local\\Quenby.Tessera.Running";
// How long a later start waits for the first one's launcher to show.
constexpr DWORD kWaitForLauncher = 10000;
constexpr DWORD kPollInterval = 100;

}  // namespace

LauncherInstance::LauncherInstance() : mutex_(CreateMutexW(nullptr, FALSE, kMutexName)) {
  anotherIsRunning_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

bool LauncherInstance::ShowRunningLauncher() const {
  HWND launcher = nullptr;
  for (DWORD waited = 0;; waited += kPollInterval) {
    launcher = FindWindowW(kLauncherClass, nullptr);
    if ((launcher && IsWindowVisible(launcher)) || waited >= kWaitForLauncher) break;
    Sleep(kPollInterval);
  }
  if (!launcher) return false;
  if (IsIconic(launcher)) ShowWindow(launcher, SW_RESTORE);
  // A message box or a modal tool may be in front of it: that one takes the focus.
  const HWND front = GetLastActivePopup(launcher);
  SetForegroundWindow(front ? front : launcher);
  return true;
}

}  // namespace quenby::shell
