#pragma once
// Locking and unlocking: one rename of the folder within its parent.
#include <string>

namespace quenby::locker {

struct RenameResult {
  bool ok = false;
  std::wstring reason;  // the system's text when !ok
};

// Renames without ever replacing: a taken name, a folder in use, denied
// access or a vanished folder fail and leave everything as it was.
RenameResult RenameInPlace(const std::wstring& from, const std::wstring& to);

}  // namespace quenby::locker
