/*
 * Classifies a path by comparing text alone, without touching the disk. ProtectedFolderOf tests
 * for a root, then the Windows folder, then the system folders, and the first match decides. One
 * prefix test serves both directions, since "above" is "inside" with the arguments swapped.
 */
#include "platform/core/protected_folders.h"

#include <algorithm>

namespace quenby {
namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

std::string_view WithoutTrailingSlash(std::string_view path) {
  while (path.size() > 1 && path.back() == '\\') path.remove_suffix(1);
  return path;
}

}  // namespace

bool IsDriveRoot(std::string_view path) {
  path = WithoutTrailingSlash(path);
  // "C:" and "C:\"
  if (path.size() == 2 && path[1] == ':') return true;
  if (path.size() == 3 && path[1] == ':' && path[2] == '\\') return true;
  // A network share's root, "\\server\share": two names after the double
  // backslash; "\\.\" and "\\?\" name devices, not shares.
  if (path.starts_with("\\\\.\\") || path.starts_with("\\\\?\\")) return false;
  if (path.starts_with("\\\\")) {
    // "\\server\share" leaves "server\share", whose single backslash makes it a root;
    // "server\share\docs" has a second and is not.
    const std::string_view rest = path.substr(2);
    const std::size_t slash = rest.find('\\');
    return slash == std::string_view::npos || rest.find('\\', slash + 1) == std::string_view::npos;
  }
  return false;
}

bool IsSameOrInside(std::string_view path, std::string_view folder) {
  path = WithoutTrailingSlash(path);
  folder = WithoutTrailingSlash(folder);
  if (path.size() < folder.size() || !EqualFolded(path.substr(0, folder.size()), folder)) return false;
  // The prefix must end at a name boundary, so "C:\Users2" is not inside "C:\Users".
  return path.size() == folder.size() || path[folder.size()] == '\\' || folder.ends_with('\\');
}

bool IsSameOrAbove(std::string_view path, std::string_view folder) { return IsSameOrInside(folder, path); }

ProtectedFolder ProtectedFolderOf(std::string_view path, const SystemFolders& folders) {
  if (IsDriveRoot(path)) return ProtectedFolder::DriveRoot;
  // An empty folder is skipped because IsSameOrInside would find every path that starts with a
  // backslash inside it.
  if (!folders.windowsFolder.empty() &&
      (IsSameOrInside(path, folders.windowsFolder) || IsSameOrAbove(path, folders.windowsFolder))) {
    return ProtectedFolder::WindowsFolder;
  }
  // These folders are tested upward only: an entry "C:\Data\Docs" protects itself and "C:\Data",
  // but not "C:\Data\Docs\Old".
  const bool aboveSystemFolder =
      std::any_of(folders.systemFolders.begin(), folders.systemFolders.end(),
                  [path](const std::string& folder) { return !folder.empty() && IsSameOrAbove(path, folder); });
  return aboveSystemFolder ? ProtectedFolder::SystemFolder : ProtectedFolder::None;
}

}  // namespace quenby
