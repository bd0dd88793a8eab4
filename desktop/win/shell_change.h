#pragma once
// Tells the shell that an icon changed, so that the desktop and open folders
// show the new icon without a restart. Tests watch the notifications through
// an observer; the shell is told either way.
//
//   NotifyDesktopItemChanged(ClassId(row));
#include <windows.h>

#include <functional>
#include <string>

namespace quenby::desktop {

struct ShellChange {
  LONG event = 0;     // SHCNE_UPDATEITEM, SHCNE_ASSOCCHANGED ...
  std::wstring item;  // a path, "::{class}" for a shell class, empty for none
};

using ShellChangeObserver = std::function<void(const ShellChange&)>;
// Installs an observer (an empty one removes it); returns the previous one.
ShellChangeObserver ObserveShellChanges(ShellChangeObserver observer);

// The item of a shell class, then the icon cache.
void NotifyDesktopItemChanged(const std::wstring& classId);
// A folder or drive root whose own icon changed.
void NotifyFolderIconChanged(const std::wstring& folder);

}  // namespace quenby::desktop
