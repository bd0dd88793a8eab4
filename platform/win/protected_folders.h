#pragma once
// The Win32 side of the folders no tool may change
// (platform/core/protected_folders.h): full paths as the system resolves
// them, folded for comparison, and the machine's own folders.
//
//   const std::wstring folder = NormalisedFullPath(typed);
//   ProtectedFolder kind = ProtectedFolderOf(FoldedPath(folder), CurrentSystemFolders());
#include <string>

#include "platform/core/protected_folders.h"

namespace quenby {

// The full path the system would use for this text: relative parts and "."
// and ".." resolved, no trailing backslash (except at a drive root). Empty
// when the text is no path.
std::wstring NormalisedFullPath(const std::wstring& raw);
// Upper case by the system's rules, as UTF-8, for the comparisons of protected_folders.h.
std::string FoldedPath(const std::wstring& path);
// The Windows folder, the known folders Windows and the profiles rely on, and
// every profile of the machine, folded (FoldedPath).
SystemFolders CurrentSystemFolders();

}  // namespace quenby
