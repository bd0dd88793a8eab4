#include "locker/core/folder_rules.h"

#include <algorithm>

#include "locker/core/command_line.h"

namespace quenby::locker {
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

bool AnyAbove(std::string_view path, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(),
                     [path](const std::string& folder) { return !folder.empty() && IsSameOrAbove(path, folder); });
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
  return path.size() == folder.size() || path[folder.size()] == '\\' || folder.ends_with('\\');
}

bool IsSameOrAbove(std::string_view path, std::string_view folder) { return IsSameOrInside(folder, path); }

std::optional<std::string> UnlockedFolderOf(std::string_view lockedPath) {
  if (!lockedPath.ends_with(kLockSuffix)) return std::nullopt;
  const std::string_view unlocked = lockedPath.substr(0, lockedPath.size() - kLockSuffix.size());
  // The name before the suffix must be a name of its own, not a drive or a parent's separator.
  if (unlocked.empty() || unlocked.back() == '\\' || unlocked.back() == ':' || unlocked.back() == '/') {
    return std::nullopt;
  }
  return std::string(unlocked);
}

FolderRefusal LockRefusal(std::string_view path, bool isDirectory, bool isReparsePoint, const SpecialFolders& special) {
  // What the path names comes first, so that a special folder that is also a
  // link is called what it is.
  if (IsDriveRoot(path)) return FolderRefusal::DriveRoot;
  if (!special.windowsFolder.empty() &&
      (IsSameOrInside(path, special.windowsFolder) || IsSameOrAbove(path, special.windowsFolder))) {
    return FolderRefusal::WindowsFolder;
  }
  if (AnyAbove(path, special.systemFolders)) return FolderRefusal::SystemFolder;
  if (AnyAbove(path, special.programFolders)) return FolderRefusal::ProgramFolder;
  if (isReparsePoint) return FolderRefusal::ReparsePoint;
  if (!isDirectory) return FolderRefusal::NotAFolder;
  return FolderRefusal::None;
}

FolderRefusal UnlockRefusal(std::string_view path, bool isDirectory, bool isReparsePoint) {
  if (isReparsePoint) return FolderRefusal::ReparsePoint;
  if (!isDirectory) return FolderRefusal::NotAFolder;
  if (!UnlockedFolderOf(path)) return FolderRefusal::NotLockedName;
  return FolderRefusal::None;
}

std::string WrapPath(std::string_view path, std::size_t lineLength) {
  std::string wrapped;
  while (path.size() > lineLength) {
    // The last backslash within the line ends it; a name longer than the
    // line is cut where the line ends.
    std::size_t cut = path.substr(0, lineLength).rfind('\\');
    cut = (cut == std::string_view::npos || cut < lineLength / 2) ? lineLength : cut + 1;
    // Never inside a UTF-8 character.
    while (cut > 1 && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80) --cut;
    wrapped.append(path.substr(0, cut));
    wrapped += '\n';
    path.remove_prefix(cut);
  }
  wrapped.append(path);
  return wrapped;
}

std::string RefusalMessage(FolderRefusal refusal, FolderAction action, std::string_view path) {
  std::string reason;
  switch (refusal) {
    case FolderRefusal::None: return {};
    case FolderRefusal::NotAFolder:
      reason = "It is not an existing folder. Only folders can be locked and unlocked.";
      break;
    case FolderRefusal::ReparsePoint:
      reason = "It is a link to another folder (a junction or symbolic link). Lock the folder it points to instead.";
      break;
    case FolderRefusal::DriveRoot: reason = "It is the root folder of a drive."; break;
    case FolderRefusal::WindowsFolder: reason = "It is the Windows folder, or a folder inside or above it."; break;
    case FolderRefusal::SystemFolder:
      reason =
          "It is a folder that Windows or a user's profile needs (such as Program Files, ProgramData, "
          "a profile, Desktop or Documents), or a folder above one.";
      break;
    case FolderRefusal::ProgramFolder: reason = "It holds this program or its password file."; break;
    case FolderRefusal::NotLockedName:
      reason = "Its name does not end in the whole lock suffix " + std::string(kLockSuffix) + ".";
      break;
  }
  const char* verb = action == FolderAction::Lock ? "locked" : "unlocked";
  return std::string("This cannot be ") + verb + ":\n" + WrapPath(path, kMessagePathLine) + "\n\n" + reason +
         "\nNothing was changed.";
}

}  // namespace quenby::locker
