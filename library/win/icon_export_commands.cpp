// IconLibraryWindow: exporting the selected icon or all icons, and their properties.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>

#include "dialogs/win/folder_browser.h"
#include "library/core/icon_export.h"
#include "library/core/library_texts.h"
#include "library/win/export_all_question.h"
#include "library/win/icon_library_window.h"
#include "platform/core/error.h"
#include "platform/win/controls.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"
#include "platform/win/app_title.h"

namespace quenby::library {
namespace {

bool IsFolder(const std::filesystem::path& path) {
  std::error_code unknown;
  return !path.empty() && std::filesystem::is_directory(path, unknown);
}

// Where export-all's folder browser starts: the last save folder, else the
// loaded file's folder, else the documents folder; never a drive's root by
// default, where one Enter would spill every icon.
std::wstring ExportAllStartFolder(const std::wstring& lastSaveFolder, const std::filesystem::path& loadedFile) {
  if (IsFolder(lastSaveFolder)) return lastSaveFolder;
  const std::filesystem::path loadedFolder = loadedFile.parent_path();
  if (IsFolder(loadedFolder) && !loadedFolder.relative_path().empty()) return loadedFolder.wstring();
  return dialogs::FolderBrowser().SpecialFolderLocation(CSIDL_PERSONAL);
}

}  // namespace

// The icon number of the selected list item, 0 when none is selected.
int IconLibraryWindow::SelectedIcon() const {
  const ListViewControl list(iconList_);
  const int item = list.Selected();
  return item < 0 ? 0 : static_cast<int>(list.ItemData(item));
}

// A failed save leaves the old file as it was; the window goes on.
void IconLibraryWindow::ShowSaveError(const std::string& description) {
  ShowMessage(Handle(), L"Error: " + Widen(description), kAppTitle, PromptIcon::Warning);
}

void IconLibraryWindow::ExportSelectedIcon() {
  if (icons_.empty()) {
    ShowMessage(Handle(), L"No Icon resources to save.", kAppTitle);
    return;
  }
  const int n = SelectedIcon();
  if (n < 1 || n > IconCount()) {
    ShowMessage(Handle(), L"Please choose an icon to save.", kAppTitle);
    return;
  }
  const icons::IconFile copy = ChosenImages(n);

  FileDialogRequest request;
  request.owner = Handle();
  request.filter = L"ICO File (ICO)|*.ico";
  request.filterIndex = 1;
  request.initialFolder = lastSaveFolder_;
  request.defaultExtension = L"ICO";
  request.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  const FileDialogResult answer = Prompts().SaveFile(request);
  if (!answer.confirmed) return;
  try {
    SaveIconReplacing(copy, answer.fileName);
  } catch (const ObjectError& error) {
    ShowSaveError(error.Description());
    return;
  }
  recent_.Add(Narrow(answer.fileName));
  lastSaveFolder_ = Widen(recent_.Folder(1));
  RefreshRecentMenu();
}

void IconLibraryWindow::ExportAllIcons() {
  if (icons_.empty()) return;
  FolderRequest request;
  request.owner = Handle();
  request.initialFolder = ExportAllStartFolder(lastSaveFolder_, loadedPath_);
  request.flags = BIF_EDITBOX | BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  std::wstring folder = Prompts().BrowseForFolder(request).path;
  folder.erase(0, folder.find_first_not_of(L' '));
  folder.erase(folder.find_last_not_of(L' ') + 1);
  if (folder.empty()) return;
  const std::wstring chosen = folder;
  if (folder.back() != L'\\') folder += L'\\';

  const int count = IconCount();
  std::vector<std::wstring> files;
  std::vector<bool> present;
  for (int i = 1; i <= count; ++i) {
    // Found icons come from many files: each name says its file.
    const std::string name =
        scanned_.empty() ? ExportFileName(Narrow(folder), IconAt(i)) : ScannedExportFileName(Narrow(folder), IconAt(i));
    files.push_back(Widen(name));
    std::error_code unknown;  // a failing existence test counts as not there
    present.push_back(std::filesystem::exists(files.back(), unknown));
  }
  // More than one file: one question for all of them, instead of one per file.
  bool replacePresent = false;
  if (count > 1) {
    const auto existing = static_cast<int>(std::count(present.begin(), present.end(), true));
    const ExportAllAnswer answer = AskExportAll(Handle(), count, chosen, existing);
    if (answer == ExportAllAnswer::Cancel) return;
    replacePresent = answer == ExportAllAnswer::ReplaceExisting;
  }

  SetPathLine(L"Saving icons to folder " + chosen);
  for (int i = 1; i <= count; ++i) {
    const std::wstring& fileName = files[static_cast<std::size_t>(i - 1)];
    SetPathLine(Widen(SavingIconText(i, count, Narrow(fileName))));
    if (present[static_cast<std::size_t>(i - 1)]) {
      if (count > 1 && !replacePresent) continue;
      if (count == 1) {
        const PromptAnswer answer = ShowMessage(Handle(), Widen(OverwriteQuestion(Narrow(fileName))), kAppTitle,
                                                PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer != PromptAnswer::Yes) return;
      }
    }
    try {
      ReadScannedIcon(i);
      SaveIconReplacing(IconAt(i), fileName);
    } catch (const ObjectError& error) {
      ShowSaveError(error.Description());
      return;
    }
    lastSaveFolder_ = folder;
  }
}

void IconLibraryWindow::ShowProperties() {
  if (icons_.empty()) {
    ShowMessage(Handle(), L"There are no icon resources to view properties for.", kAppTitle);
    return;
  }
  const int n = SelectedIcon();
  if (n < 1 || n > IconCount()) {
    ShowMessage(Handle(), L"Please select an icon to view properties for.", kAppTitle);
    return;
  }
  ReadScannedIcon(n);
  ShowMessage(Handle(), Widen(PropertiesText(IconAt(n))), kAppTitle);
}

}  // namespace quenby::library
