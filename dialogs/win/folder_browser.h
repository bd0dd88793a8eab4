#pragma once
// FolderBrowser: the shell's folder-browsing dialog, answering the chosen
// folder's path, and the paths of special folders.
//
//   FolderBrowser browse;
//   browse.hWndOwner(window);
//   browse.InitialDir(lastFolder.empty() ? browse.SpecialFolderLocation(CSIDL_PERSONAL) : lastFolder);
//   browse.EditBox(true); browse.FileSystemOnly(true); browse.UseNewUI(true);
//   std::wstring folder = browse.BrowseForFolder();   // empty: cancelled
#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <string>
#include <utility>

#include "dialogs/core/dialog_flags.h"

namespace quenby::dialogs {

class FolderBrowser {
 public:
  // Shows the dialog modally, at InitialDir; the chosen folder's file-system
  // path (an existing folder typed into the folder box before OK counts as
  // chosen), or empty when the user cancelled or the item has none. Throws ObjectError when the
  // system rejects RootDir or InitialDir, before the dialog opens.
  std::wstring BrowseForFolder();
  // The path of a special folder (a CSIDL value); empty when it has none.
  std::wstring SpecialFolderLocation(int folderId) const;

  const std::wstring& Title() const { return title_; }
  void Title(std::wstring text) { title_ = std::move(text); }
  HWND hWndOwner() const { return owner_; }
  void hWndOwner(HWND owner) { owner_ = owner; }
  const std::wstring& InitialDir() const { return initialDir_; }
  void InitialDir(std::wstring folder) { initialDir_ = std::move(folder); }
  const std::wstring& RootDir() const { return rootDir_; }
  void RootDir(std::wstring folder) { rootDir_ = std::move(folder); }
  bool EditBox() const { return options_.editBox; }
  void EditBox(bool on) { options_.editBox = on; }
  bool StatusText() const { return options_.statusText; }
  void StatusText(bool on) { options_.statusText = on; }
  bool FileSystemOnly() const { return options_.fileSystemOnly; }
  void FileSystemOnly(bool on) { options_.fileSystemOnly = on; }
  bool ValidateEditBox() const { return options_.validateEditBox; }
  void ValidateEditBox(bool on) { options_.validateEditBox = on; }
  bool UseNewUI() const { return options_.useNewUI; }
  void UseNewUI(bool on) { options_.useNewUI = on; }
  // The BIF_* flags that the properties give.
  std::uint32_t Flags() const { return dialogs::BrowseFlags(options_); }
  const std::wstring& DisplayName() const { return displayName_; }

 private:
  std::wstring title_ = L"Choose Folder";
  HWND owner_ = nullptr;
  std::wstring initialDir_;
  std::wstring rootDir_;
  dialogs::BrowseOptions options_;
  std::wstring displayName_;
};

}  // namespace quenby::dialogs
