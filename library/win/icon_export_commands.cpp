// IconLibraryWindow: exporting the selected icon or all icons, and their properties.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include "dialogs/win/folder_browser.h"
#include "library/core/icon_export.h"
#include "library/core/library_texts.h"
#include "library/win/icon_library_window.h"
#include "platform/core/error.h"
#include "platform/win/controls.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"
#include "platform/win/app_title.h"

namespace quenby::library {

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
  std::vector<bool> taken;
  for (int i = 1; i <= imageGrid_.ItemCount(); ++i) taken.push_back(imageGrid_.Selected(i));
  const icons::IconFile copy = IconWithImages(IconAt(n), taken);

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
  request.initialFolder =
      lastSaveFolder_.empty() ? dialogs::FolderBrowser().SpecialFolderLocation(CSIDL_PERSONAL) : lastSaveFolder_;
  request.flags = BIF_EDITBOX | BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  std::wstring folder = Prompts().BrowseForFolder(request).path;
  folder.erase(0, folder.find_first_not_of(L' '));
  folder.erase(folder.find_last_not_of(L' ') + 1);
  if (folder.empty()) return;

  SetPathLine(L"Saving icons to folder " + folder);
  if (folder.back() != L'\\') folder += L'\\';
  for (int i = 1; i <= IconCount(); ++i) {
    const std::wstring fileName = Widen(ExportFileName(Narrow(folder), IconAt(i)));
    SetPathLine(Widen(SavingIconText(i, IconCount(), Narrow(fileName))));
    std::error_code unknown;
    if (std::filesystem::exists(fileName, unknown)) {
      const PromptAnswer answer = ShowMessage(Handle(), Widen(OverwriteQuestion(Narrow(fileName))), kAppTitle,
                                              PromptIcon::Question, PromptButtons::YesNoCancel);
      if (answer == PromptAnswer::Cancel) return;
      if (answer == PromptAnswer::No) continue;
    }
    try {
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
  ShowMessage(Handle(), Widen(PropertiesText(IconAt(n))), kAppTitle);
}

}  // namespace quenby::library
