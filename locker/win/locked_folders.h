#pragma once
// The folders this account locked, kept under HKEY_CURRENT_USER so that
// uninstalling can name them and offer to unlock them. A folder locked on
// another account, by an older version, or moved since, is not on the list:
// the list helps, but a folder's name alone says whether it is locked.
#include <string>
#include <vector>

namespace quenby::locker {

// Below HKEY_CURRENT_USER; one value per locked folder, named by its locked path.
inline constexpr wchar_t kLockedFoldersKey[] = L"Software\\Quenby\\Cloister\\Locked folders";

// Failures are silent: the lock or unlock itself has already happened.
void RememberLockedFolder(const std::wstring& lockedPath);
void ForgetLockedFolder(const std::wstring& lockedPath);
// The folders on the list that are still locked where they were locked, in
// order; entries of folders that are gone or were unlocked otherwise are dropped.
std::vector<std::wstring> LockedFoldersOnRecord();
// At uninstall: when no folder on the list is still locked, the list and the
// program's key go, and the suite's key when nothing else is left in it.
// Folders the user left locked stay on it, so that a new install knows them.
void DropLockedFolderListIfEmpty();

}  // namespace quenby::locker
