#pragma once
// Tells whether another copy of the folder locker runs for this user in this
// session: every copy holds a named shared block for as long as it counts as
// running, and keeps the handle of its window there, so that a later copy can
// bring that window to the front instead of showing nothing.
#include <windows.h>

#include <string>

#include "platform/win/handles.h"

namespace quenby::locker {

class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool AnotherWasRunning() const { return anotherWasRunning_; }
  // This copy's window, for later copies to bring to the front.
  void SetWindow(HWND window);
  // Brings the other copy's window to the front; false when it has none (yet).
  bool ShowOtherWindow() const;
  // Stops counting this copy, so that a copy it starts itself is not turned away.
  void Release();

 private:
  KernelHandle mapping_;
  HWND* shared_ = nullptr;  // the window slot in the shared block
  bool anotherWasRunning_ = false;
};

// The name every copy of one user in one session shares; another user's
// copies have another name, so they cannot block this user's.
std::wstring InstanceName();

}  // namespace quenby::locker
