#include "desktop/tests/registry_backup.h"

#include "platform/win/handles.h"

namespace quenby::desktop::testing {
namespace {

int& BackupCount() {
  static int count = 0;
  return count;
}

}  // namespace

RegistryBackup::RegistryBackup(HKEY root, std::wstring subKey)
    : root_(root),
      subKey_(std::move(subKey)),
      copy_(L"Software\\QuenbyTests\\Backup" + std::to_wstring(++BackupCount())) {
  RegDeleteTreeW(HKEY_CURRENT_USER, copy_.c_str());
  RegKey original;
  existed_ = RegOpenKeyExW(root_, subKey_.c_str(), 0, KEY_READ, original.put()) == ERROR_SUCCESS;
  if (!existed_) return;
  RegKey copy;
  RegCreateKeyExW(HKEY_CURRENT_USER, copy_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, copy.put(), nullptr);
  RegCopyTreeW(original.get(), nullptr, copy.get());
}

RegistryBackup::~RegistryBackup() {
  RegDeleteTreeW(root_, subKey_.c_str());
  if (existed_) {
    RegKey copy;
    RegKey restored;
    RegOpenKeyExW(HKEY_CURRENT_USER, copy_.c_str(), 0, KEY_READ, copy.put());
    RegCreateKeyExW(root_, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, restored.put(), nullptr);
    RegCopyTreeW(copy.get(), nullptr, restored.get());
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, copy_.c_str());
}

}  // namespace quenby::desktop::testing
