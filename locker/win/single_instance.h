#pragma once
// Tells whether another copy of the folder locker runs in this session: every
// copy holds a named kernel object for as long as it counts as running.
#include "platform/win/handles.h"

namespace quenby::locker {

class SingleInstance {
 public:
  SingleInstance();
  bool AnotherWasRunning() const { return anotherWasRunning_; }
  // Stops counting this copy, so that a copy it starts itself is not turned away.
  void Release() { marker_.reset(); }

 private:
  KernelHandle marker_;
  bool anotherWasRunning_ = false;
};

}  // namespace quenby::locker
