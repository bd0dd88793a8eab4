#pragma once
// Gives a folder its own icon and hover tip through its desktop.ini (written
// with the profile functions, so the file keeps the system's ANSI form and
// every other section), and puts the standard icon back. The folder window
// shows what these return.
//
//   FolderIconOutcome done = ApplyFolderIcon(folder, {iconFile, L" 3", tip});
//   ShowMessage(owner, done.message, AppTitle(), done.ok ? PromptIcon::Information : PromptIcon::Error);
#include <string>

namespace quenby::desktop {

struct FolderIconChoice {
  std::wstring iconFile;   // full path of the picked icon's file
  std::wstring indexText;  // as the icon library hands it over (" 3", "-137")
  std::wstring tip;        // the hover tip
};

struct FolderIconOutcome {
  bool ok = false;
  std::wstring message;  // the success message, or why nothing (more) was done
};

// Writes the three keys of section .ShellClassInfo and makes the folder a
// system folder, then tells the shell.
FolderIconOutcome ApplyFolderIcon(const std::wstring& folder, const FolderIconChoice& choice);
// Deletes the folder's desktop.ini and leaves the folder with the archive
// attribute only, then tells the shell. Refuses a text that names no folder.
FolderIconOutcome RestoreFolderIcon(const std::wstring& folder);

}  // namespace quenby::desktop
