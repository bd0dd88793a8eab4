#include "locker/win/single_instance.h"

namespace quenby::locker {

SingleInstance::SingleInstance()
    : marker_(CreateMutexW(nullptr, FALSE, L"Local\\Quenby.Cloister.Running")),
      anotherWasRunning_(GetLastError() == ERROR_ALREADY_EXISTS) {}

}  // namespace quenby::locker
