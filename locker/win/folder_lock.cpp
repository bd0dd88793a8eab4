#include "locker/win/folder_lock.h"

#include <windows.h>

#include "platform/win/system_message.h"

namespace quenby::locker {

RenameResult RenameInPlace(const std::wstring& from, const std::wstring& to) {
  // No MOVEFILE_COPY_ALLOWED: a rename that cannot happen in place must fail
  // rather than copy the content somewhere else.
  if (MoveFileExW(from.c_str(), to.c_str(), 0)) return {true, {}};
  return {false, SystemErrorText(GetLastError())};
}

}  // namespace quenby::locker
