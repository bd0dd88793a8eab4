/*
 * Lets tests change real registry keys and put them back. A RegistryBackup copies a tree aside
 * when constructed and restores it when destroyed, so it must outlive every change it covers. The
 * export functions turn trees into text in a fixed order, so that two states can be compared as
 * strings.
 */
#include "desktop/tests/registry_backup.h"

#include <set>
#include <vector>

#include "desktop/core/desktop_items.h"
#include "desktop/win/registry_text.h"
#include "platform/win/handles.h"

namespace quenby::desktop::testing {
namespace {

// One counter for the whole process: together with the process id it gives each backup its own
// copy key, ending in ".1", ".2" and so on.
int& BackupCount() {
  static int count = 0;
  return count;
}

}  // namespace

RegistryBackup::RegistryBackup(HKEY root, std::wstring subKey)
    : root_(root),
      subKey_(std::move(subKey)),
      // Test programs may run side by side: each keeps its copies apart.
      copy_(L"Software\\QuenbyTests\\Backup" + std::to_wstring(GetCurrentProcessId()) + L"." +
            std::to_wstring(++BackupCount())) {
  // Process ids are reused, so a run that ended without its destructors may have left a copy under
  // this name. Copying a tree adds to what is there, and leftovers would end up in the restored
  // key.
  RegDeleteTreeW(HKEY_CURRENT_USER, copy_.c_str());
  RegKey original;
  existed_ = RegOpenKeyExW(root_, subKey_.c_str(), 0, KEY_READ, original.put()) == ERROR_SUCCESS;
  if (!existed_) return;
  RegKey copy;
  RegCreateKeyExW(HKEY_CURRENT_USER, copy_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, copy.put(), nullptr);
  RegCopyTreeW(original.get(), nullptr, copy.get());
}

RegistryBackup::~RegistryBackup() {
  // The tree is deleted first because copying back would not remove values or subkeys added since.
  // If the key did not exist at the start, this delete is the whole restore.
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

std::wstring ExportRegistryTree(HKEY root, const std::wstring& subKey) {
  RegKey key;
  // A missing key gets its own line, so it differs from a key that exists but is empty.
  if (RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) return subKey + L" (none)\n";
  std::wstring text = L"[" + subKey + L"]\n";
  std::set<std::wstring> names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[16384];
    // The call overwrites length with the name's size, so it is set afresh for each value. The
    // buffer fits the longest value name the registry allows, 16383 characters, and its
    // terminator.
    DWORD length = 16384;
    if (RegEnumValueW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    // Enumeration promises no order, so names are sorted by the set before they are written.
    names.insert(std::wstring(name, length));
  }
  for (const std::wstring& name : names) {
    DWORD type = 0;
    DWORD size = 0;
    // The first call only asks for the size, the second fetches the bytes, which are written as
    // decimal numbers.
    RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    std::vector<BYTE> bytes(size);
    RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, bytes.data(), &size);
    text += L"\"" + name + L"\" type " + std::to_wstring(type) + L":";
    for (const BYTE b : bytes) text += L" " + std::to_wstring(b);
    text += L"\n";
  }
  std::set<std::wstring> subKeys;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD length = 256;
    if (RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subKeys.insert(std::wstring(name, length));
  }
  for (const std::wstring& name : subKeys) text += ExportRegistryTree(root, subKey + L"\\" + name);
  return text;
}

std::wstring ExportDesktopItemKeys() {
  // A set, so a class shared by several rows is exported once.
  std::set<std::wstring> classes;
  for (int row = 0; row < kDesktopItemCount; ++row) classes.insert(ClassId(row));
  classes.insert(L"{BDEADF00-C265-11d0-BCED-00A0C90AB50F}");
  std::wstring text;
  for (const std::wstring& c : classes) text += ExportRegistryTree(HKEY_CLASSES_ROOT, L"CLSID\\" + c);
  for (const wchar_t* key : {L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\CLSID",
                             L"Software\\Microsoft\\Windows\\ShellNoRoam", L"Software\\Quenby"}) {
    text += ExportRegistryTree(HKEY_CURRENT_USER, key);
  }
  return text;
}

// The caller must hold the returned list until its test is done, since dropping it restores every
// key.
RegistryBackups StartFromPlainDesktopItems() {
  RegistryBackups backups;
  std::set<std::wstring> classes;
  for (int row = 0; row < kDesktopItemCount; ++row) classes.insert(ClassId(row));
  classes.insert(L"{BDEADF00-C265-11d0-BCED-00A0C90AB50F}");  // row 15's name and tip
  for (const std::wstring& c : classes) {
    // Held by pointer, so a growing list moves only pointers and never runs a backup's destructor
    // early.
    backups.push_back(std::make_unique<RegistryBackup>(HKEY_CLASSES_ROOT, L"CLSID\\" + c));
  }
  const wchar_t* userKeys[] = {L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\CLSID",
                               L"Software\\Microsoft\\Windows\\ShellNoRoam",
                               L"Software\\Quenby"};
  for (const wchar_t* key : userKeys) backups.push_back(std::make_unique<RegistryBackup>(HKEY_CURRENT_USER, key));
  // Deleting has to wait until all backups are taken, or they would save keys already emptied.
  for (const wchar_t* key : userKeys) RegDeleteTreeW(HKEY_CURRENT_USER, key);
  // The class trees are not deleted; this only makes sure that each row has its machine key.
  for (int row = 0; row < kDesktopItemCount; ++row) CreateRegistryKey(MachineKey(row));
  // The program's own key, as after its first run.
  CreateRegistryKey(L"HKEY_CURRENT_USER\\Software\\Quenby\\Tessera");
  return backups;
}

}  // namespace quenby::desktop::testing
