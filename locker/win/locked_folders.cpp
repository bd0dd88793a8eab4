#include "locker/win/locked_folders.h"

#include <algorithm>

#include "locker/win/folder_access.h"
#include "platform/win/registry.h"

namespace quenby::locker {
namespace {

constexpr wchar_t kProgramKey[] = L"Software\\Quenby\\Cloister";
constexpr wchar_t kSuiteKey[] = L"Software\\Quenby";

bool IsEmptyKey(HKEY root, const wchar_t* path) {
  RegKey key;
  if (!OpenRegistryKey(root, path, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, key).Ok()) return false;
  DWORD subkeys = 0, values = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return subkeys == 0 && values == 0;
}

}  // namespace

void RememberLockedFolder(const std::wstring& lockedPath) {
  RegKey key;
  if (CreateRegistryKey(HKEY_CURRENT_USER, kLockedFoldersKey, KEY_SET_VALUE, key).Ok()) {
    WriteRegistryText(key.get(), lockedPath, L"");
  }
}

void ForgetLockedFolder(const std::wstring& lockedPath) {
  RegKey key;
  if (OpenRegistryKey(HKEY_CURRENT_USER, kLockedFoldersKey, KEY_SET_VALUE, key).Ok()) {
    DeleteRegistryValue(key.get(), lockedPath);
  }
}

std::vector<std::wstring> LockedFoldersOnRecord() {
  RegKey key;
  if (!OpenRegistryKey(HKEY_CURRENT_USER, kLockedFoldersKey, KEY_QUERY_VALUE | KEY_SET_VALUE, key).Ok()) return {};
  std::vector<std::wstring> locked;
  for (const std::wstring& path : RegistryValueNames(key.get())) {
    // Only what the unlock rules would take: a real folder with the whole suffix, no link.
    if (CheckUnlock(NormalisedFullPath(path)) == FolderRefusal::None) {
      locked.push_back(path);
    } else {
      DeleteRegistryValue(key.get(), path);
    }
  }
  std::sort(locked.begin(), locked.end());
  return locked;
}

void DropLockedFolderListIfEmpty() {
  if (!LockedFoldersOnRecord().empty()) return;
  DeleteRegistryTree(HKEY_CURRENT_USER, kProgramKey);
  if (IsEmptyKey(HKEY_CURRENT_USER, kSuiteKey)) DeleteRegistryKey(HKEY_CURRENT_USER, kSuiteKey);
}

}  // namespace quenby::locker
