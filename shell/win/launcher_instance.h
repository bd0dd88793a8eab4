#pragma once
// One launcher per session: the first start of Tessera holds a named mutex
// for its life; a later start finds the running launcher and brings it to
// the front instead of opening a second copy.
//
//   const LauncherInstance instance;
//   if (instance.AnotherIsRunning()) { instance.ShowRunningLauncher(); return 0; }
#include <windows.h>

#include "platform/win/handles.h"

namespace quenby::shell {

// The launcher's window class, by which a later start finds it.
inline constexpr wchar_t kLauncherClass[] = L"Quenby.Launcher";

class LauncherInstance {
 public:
  LauncherInstance();
  bool AnotherIsRunning() const { return anotherIsRunning_; }
  // Restores and brings the running launcher (or the window in front of it)
  // to the front, waiting a little for one that is still starting; false
  // when none showed.
  bool ShowRunningLauncher() const;

 private:
  KernelHandle mutex_;
  bool anotherIsRunning_ = false;
};

}  // namespace quenby::shell
