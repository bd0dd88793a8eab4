#pragma once
// Gives a folder its own icon and hover tip through its desktop.ini, and puts
// back exactly what the folder had before: only the keys this tool writes
// change, every other line of the file stays, and the first apply keeps the
// folder's attributes and the replaced values in the file itself
// (desktop/core/folder_icon_ini.h). The folder text is resolved first and
// drive roots, the Windows folder and the system folders are refused. The
// folder window shows what these return.
//
//   FolderIconOutcome done = ApplyFolderIcon(folder, {iconFile, L" 3", tip});
//   ShowMessage(owner, done.message, AppTitle(), done.ok ? PromptIcon::Information : PromptIcon::Error);
#include <optional>
#include <string>

#include "desktop/core/folder_icon_ini.h"

namespace quenby::desktop {

struct FolderIconOutcome {
  bool ok = false;
  // Nothing was touched: the folder text, the folder or the picked icon was refused.
  bool refused = false;
  std::wstring message;  // the success message, or why nothing (more) was done
};

// Writes iconfile, iconindex and infotip (as one line) into .ShellClassInfo,
// a new file as UTF-16, and adds the system attribute the shell looks for.
FolderIconOutcome ApplyFolderIcon(const std::wstring& folderText, const FolderIconKeys& keys);
// Undoes the applies; deletes desktop.ini only when nothing else is left in it.
FolderIconOutcome RestoreFolderIcon(const std::wstring& folderText);
// The drive (its letter, in capitals) whose root folder the text names, as
// the system resolves it ("C:", "c:\.", "\?\C:"); no value for any other text.
std::optional<wchar_t> DriveRootNamed(const std::wstring& folderText);

}  // namespace quenby::desktop
