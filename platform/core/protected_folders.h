#pragma once
// Folders that no tool may change: drive roots, the Windows folder (with
// everything inside and above it), and the folders Windows and the profiles
// rely on (with every folder above them). Pure rules over normalised full
// paths (backslashes, no trailing backslash except at a drive root) and a
// table of the machine's folders that the Win32 side fills in
// (platform/win/protected_folders.h). Paths compare without regard to ASCII
// letter case; the Win32 side folds both sides with the system's rules first.
//
//   if (ProtectedFolderOf(FoldedPath(folder), CurrentSystemFolders()) != ProtectedFolder::None) refuse();
#include <string>
#include <string_view>
#include <vector>

namespace quenby {

struct SystemFolders {
  std::string windowsFolder;  // refused with everything inside it and above it
  // Program Files (both), ProgramData, the profiles folder, profile roots and
  // the user's known folders: refused, and so is every folder above one.
  std::vector<std::string> systemFolders;
};

enum class ProtectedFolder { None, DriveRoot, WindowsFolder, SystemFolder };

ProtectedFolder ProtectedFolderOf(std::string_view normalisedPath, const SystemFolders& folders);

bool IsDriveRoot(std::string_view normalisedPath);
// path equals folder or lies inside it / folder lies inside path.
bool IsSameOrInside(std::string_view path, std::string_view folder);
bool IsSameOrAbove(std::string_view path, std::string_view folder);

}  // namespace quenby
