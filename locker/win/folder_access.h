#pragma once
// What the system says about a folder the locker was asked to lock or
// unlock, checked before the password is asked for; and how an unlocked
// folder is shown.
#include <windows.h>

#include <string>

#include "locker/core/folder_rules.h"

namespace quenby::locker {

// The full path the system would use for this text: relative parts and "."
// and ".." resolved, no trailing backslash (except at a drive root). Empty
// when the text is no path.
std::wstring NormalisedFullPath(const std::wstring& raw);

// The machine's special folders, folded for comparison (FoldedPath).
SpecialFolders CurrentSpecialFolders();
// Upper case by the system's rules, as UTF-8, for the comparisons of folder_rules.h.
std::string FoldedPath(const std::wstring& path);

FolderRefusal CheckLock(const std::wstring& normalisedPath);
FolderRefusal CheckUnlock(const std::wstring& normalisedPath);

// A path for a message box, broken into lines at its backslashes so that a
// long one neither widens the box past the screen nor loses a part.
std::wstring PathForMessage(const std::wstring& path);

// Shows a folder in the file manager, only when it is a folder (not a file,
// not a link); a failure is told to the user.
void ShowFolder(HWND owner, const std::wstring& folder);

}  // namespace quenby::locker
