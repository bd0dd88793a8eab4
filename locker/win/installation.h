#pragma once
// Installing and uninstalling the folder locker. Every step ignores its own
// failure and the next one runs, so a half-installed machine can always be
// installed over or uninstalled again.
#include <windows.h>

#include "locker/core/install_layout.h"

namespace quenby::locker {

class SingleInstance;

// Remove off: writes the six shell keys, naming the running program as the
// locked folders' icon. Remove on: deletes the three keys with their subtrees.
void shellregistration(bool remove);

// Folders, the two copies of the running program, the four shortcuts and the
// entry in the list of installed programs.
void InstallFilesAndEntries(const InstallLayout& layout);
// The install steps, the message, then the installed copy is started. This
// copy stops counting as running first, so that the new one is not turned away.
void installprogram(HWND owner, SingleInstance& instance);

// Password file, both copies of the program (a running one at the next
// restart), shortcuts, Start-menu folder, install and vendor folders (when
// empty), uninstall entry, shell keys, and the list of locked folders when none
// is locked any more. Locked folders stay as they are: the uninstall window
// offers to unlock them first.
void UninstallFilesAndEntries(const InstallLayout& layout);

}  // namespace quenby::locker
