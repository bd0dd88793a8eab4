#pragma once
// What the system says about a folder the locker was asked to lock or
// unlock, checked before the password is asked for; and how an unlocked
// folder is shown.
#include <windows.h>

#include <string>

#include "locker/core/folder_rules.h"
#include "platform/win/protected_folders.h"

namespace quenby::locker {

// The machine's special folders (platform/win/protected_folders.h) and the
// locker's own, folded for comparison (FoldedPath).
SpecialFolders CurrentSpecialFolders();

// The path with every short 8.3 name in it expanded to the long name, as the
// folder is named on disk; unchanged when the system cannot say (nothing of
// that name exists).
std::wstring LongFormOf(const std::wstring& path);

FolderRefusal CheckLock(const std::wstring& normalisedPath);
FolderRefusal CheckUnlock(const std::wstring& normalisedPath);

// A path for a message box, broken into lines at its backslashes so that a
// long one neither widens the box past the screen nor loses a part.
std::wstring PathForMessage(const std::wstring& path);

// Shows a folder in the file manager, only when it is a folder (not a file,
// not a link); a failure is told to the user.
void ShowFolder(HWND owner, const std::wstring& folder);

}  // namespace quenby::locker
