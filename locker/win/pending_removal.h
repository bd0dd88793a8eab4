#pragma once
// Removal of what cannot go while it is in use: a copy of this program that
// is running cannot be deleted, so the system is asked to delete it when it
// next starts (MoveFileEx's delay-until-reboot, which needs administrator rights).
#include <string>
#include <vector>

namespace quenby::locker {

enum class Removal { Gone, AtRestart, Failed };

// Deletes the file now, or at the next restart when it is in use. A file that
// is not there counts as gone.
Removal DeleteNowOrAtRestart(const std::wstring& file);
// Removes an empty folder now. When it cannot and atRestart is set (a file in
// it waits for the restart), the system removes it at restart, and only if it
// is empty by then.
void RemoveFolderNowOrAtRestart(const std::wstring& folder, bool atRestart);
// Takes these paths off the system's list of deletions at restart, so that
// installing again before a restart keeps the new copies.
void CancelRemovalAtRestart(const std::vector<std::wstring>& paths);
// The paths the system will delete at its next restart, as the list holds them.
std::vector<std::wstring> RemovalsAtRestart();

}  // namespace quenby::locker
