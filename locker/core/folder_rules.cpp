#include "locker/core/folder_rules.h"

#include <algorithm>

#include "locker/core/command_line.h"

namespace quenby::locker {
namespace {

bool AnyAbove(std::string_view path, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(),
                     [path](const std::string& folder) { return !folder.empty() && IsSameOrAbove(path, folder); });
}

// Length in UTF-16 units of UTF-8 text: four-byte sequences take two.
std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++units;  // a lead byte or ASCII
    if (c >= 0xF0) ++units;
  }
  return units;
}

bool LockedNameTooLong(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  return Utf16Length(name) + kLockSuffix.size() > kMaxNameChars ||
         Utf16Length(path) + kLockSuffix.size() > kMaxPathChars;
}

}  // namespace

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
  switch (ProtectedFolderOf(path, special)) {
    case ProtectedFolder::DriveRoot: return FolderRefusal::DriveRoot;
    case ProtectedFolder::WindowsFolder: return FolderRefusal::WindowsFolder;
    case ProtectedFolder::SystemFolder: return FolderRefusal::SystemFolder;
    case ProtectedFolder::None: break;
  }
  if (AnyAbove(path, special.programFolders)) return FolderRefusal::ProgramFolder;
  if (isReparsePoint) return FolderRefusal::ReparsePoint;
  if (!isDirectory) return FolderRefusal::NotAFolder;
  if (LockedNameTooLong(path)) return FolderRefusal::LockedNameTooLong;
  return FolderRefusal::None;
}

FolderRefusal UnlockRefusal(std::string_view path, bool isDirectory, bool isReparsePoint) {
  if (isReparsePoint) return FolderRefusal::ReparsePoint;
  if (!isDirectory) return FolderRefusal::NotAFolder;
  if (!UnlockedFolderOf(path)) return FolderRefusal::NotLockedName;
  return FolderRefusal::None;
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
    case FolderRefusal::LockedNameTooLong:
      reason = "Its locked name would be too long. Locking adds " + std::to_string(kLockSuffix.size()) +
               " characters to the folder's name, and Windows allows at most " + std::to_string(kMaxNameChars) +
               " characters in a name and " + std::to_string(kMaxPathChars) +
               " in a whole path. Give the folder a shorter name, or move it higher up, then lock it.";
      break;
  }
  const char* verb = action == FolderAction::Lock ? "locked" : "unlocked";
  return std::string("This cannot be ") + verb + ":\n" + WrapPath(path, kMessagePathLine) + "\n\n" + reason +
         "\nNothing was changed.";
}

}  // namespace quenby::locker
