#pragma once
// Keeps a copy of a registry key with everything below it and puts it back
// when the owner goes: a key that did not exist is deleted again.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace quenby::desktop::testing {

class RegistryBackup {
 public:
  RegistryBackup(HKEY root, std::wstring subKey);
  ~RegistryBackup();
  RegistryBackup(const RegistryBackup&) = delete;
  RegistryBackup& operator=(const RegistryBackup&) = delete;

 private:
  HKEY root_;
  std::wstring subKey_;
  std::wstring copy_;  // below HKEY_CURRENT_USER
  bool existed_ = false;
};

using RegistryBackups = std::vector<std::unique_ptr<RegistryBackup>>;

// Every key, value name, type and byte below a key, one line each in a
// fixed order: two exports are equal when nothing below the key changed.
std::wstring ExportRegistryTree(HKEY root, const std::wstring& subKey);
// The keys the desktop items read and write, exported together.
std::wstring ExportDesktopItemKeys();

// Backs up every key the desktop items read or write, then gives a known
// start: every machine key exists, nothing is overridden per user, the
// shell's string cache is empty, the program's own key holds nothing.
RegistryBackups StartFromPlainDesktopItems();

}  // namespace quenby::desktop::testing
