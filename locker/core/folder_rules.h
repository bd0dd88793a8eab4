#pragma once
// Which folders may be locked and unlocked. Pure rules over normalised full
// paths (backslashes, no trailing backslash except at a drive root) and a
// table of the machine's special folders that the Win32 side fills in.
// Paths compare without regard to letter case, as the file system does; the
// Win32 side folds both the path and the table with the system's rules first.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/protected_folders.h"
#include "platform/core/wrap_path.h"

namespace quenby::locker {

// The folders every tool refuses (platform/core/protected_folders.h), and the locker's own.
struct SpecialFolders : SystemFolders {
  // The program's install folder and the running program's folder, and the
  // folder of the password file: refused, and every folder above them.
  std::vector<std::string> programFolders;
};

enum class FolderRefusal {
  None,
  NotAFolder,    // a file, a device or nothing of that name
  ReparsePoint,  // a junction or symbolic link
  DriveRoot,
  WindowsFolder,
  SystemFolder,
  ProgramFolder,
  NotLockedName,      // unlock of a name without the whole lock suffix
  LockedNameTooLong,  // the name or path with the lock suffix would pass the system's limits
};

// The system's limits, in UTF-16 units: one name in a path, and a whole path
// as the shell and the ordinary file functions take it (MAX_PATH less its zero).
inline constexpr std::size_t kMaxNameChars = 255;
inline constexpr std::size_t kMaxPathChars = 259;

// The rules for locking, given what the file system says about the path. A
// folder whose locked name or path would be too long is refused here, before
// the password, rather than by a rename the system cannot do.
FolderRefusal LockRefusal(std::string_view normalisedPath, bool isDirectory, bool isReparsePoint,
                          const SpecialFolders& special);

// The rules for unlocking: a directory, not a reparse point, whose name ends
// in the whole lock suffix after a name of its own.
FolderRefusal UnlockRefusal(std::string_view normalisedPath, bool isDirectory, bool isReparsePoint);

// The folder a locked path names once unlocked; nothing unless the path ends
// in the whole lock suffix after a non-empty name.
std::optional<std::string> UnlockedFolderOf(std::string_view lockedPath);

enum class FolderAction { Lock, Unlock };

// The message for a refusal, naming the path as the user gave it.
std::string RefusalMessage(FolderRefusal refusal, FolderAction action, std::string_view path);

}  // namespace quenby::locker
