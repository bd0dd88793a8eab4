#include "dialogs/win/system_dialog_prompts.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdint>

#include "dialogs/win/folder_browser.h"
#include "dialogs/win/preview_file_dialog.h"

namespace quenby::dialogs {

FileDialogResult SystemDialogPrompts::OpenFile(const FileDialogRequest& request) {
  PreviewFileDialog dialog;
  dialog.hWndOwner(request.owner);
  dialog.DialogTitle(request.title);
  dialog.Filter(request.filter);
  // The property holds 16 bits. Without the cap an index of 40000 would turn into -25536; with it
  // the dialog gets 32767.
  dialog.DefaultFilter(static_cast<std::int16_t>(std::min<DWORD>(request.filterIndex, INT16_MAX)));
  dialog.FileTitle(request.fileTitle);
  dialog.InitialDir(request.initialFolder);
  dialog.DefaultExt(request.defaultExtension);
  dialog.flags(static_cast<std::int32_t>(request.flags | OFN_EXPLORER | OFN_LONGNAMES));
  FileDialogResult result;
  result.confirmed = dialog.Show(0);
  result.extendedError = dialog.ExtendedError();
  // File name and title are reported only after a confirmation. The filter index and flags are the
  // request's own, because the dialog object does not give back the user's choice of them.
  if (result.confirmed) {
    result.fileName = dialog.Filename();
    result.fileTitle = dialog.FileTitle();
    result.filterIndex = request.filterIndex;
    result.flags = request.flags;
  }
  return result;
}

FileDialogResult SystemDialogPrompts::SaveFile(const FileDialogRequest& request) {
  CommonDialog dialog;
  SaveFileCall call{.fileName = request.fileName,
                    .fileTitle = request.fileTitle,
                    .overwritePrompt = (request.flags & OFN_OVERWRITEPROMPT) != 0,
                    .filter = request.filter,
                    .filterIndex = static_cast<std::int32_t>(request.filterIndex),
                    .initialFolder = request.initialFolder,
                    .title = request.title,
                    .defaultExtension = request.defaultExtension,
                    .owner = request.owner,
                    .flags = static_cast<std::int32_t>(request.flags & ~DWORD{OFN_OVERWRITEPROMPT})};
  FileDialogResult result;
  result.confirmed = dialog.ShowSaveFile(call);
  result.extendedError = static_cast<DWORD>(dialog.ExtendedError());
  result.fileName = call.fileName;
  result.fileTitle = call.fileTitle;
  result.filterIndex = static_cast<DWORD>(call.filterIndex);
  result.flags = static_cast<DWORD>(call.flags);
  return result;
}

ColourResult SystemDialogPrompts::ChooseColour(const ColourRequest& request) {
  if (request.customColours) {
    for (int i = 0; i < 16; ++i) {
      colourDialog_.CustomColor(i, static_cast<std::int32_t>((*request.customColours)[i]));
    }
  }
  ColourCall call{.colour = static_cast<std::int32_t>(request.initial),
                  .anyColour = request.anyColour,
                  .fullOpen = request.fullOpen,
                  .preventFullOpen = request.preventFullOpen,
                  .owner = request.owner};
  ColourResult result;
  result.confirmed = colourDialog_.ChooseColour(call);
  result.extendedError = static_cast<DWORD>(colourDialog_.ExtendedError());
  result.colour = result.confirmed ? static_cast<COLORREF>(call.colour) : request.initial;
  if (request.customColours) {
    for (int i = 0; i < 16; ++i) {
      (*request.customColours)[i] = static_cast<COLORREF>(colourDialog_.CustomColor(i));
    }
  }
  return result;
}

FolderResult SystemDialogPrompts::BrowseForFolder(const FolderRequest& request) {
  FolderBrowser browse;
  browse.hWndOwner(request.owner);
  // An empty title keeps the browser's own default caption instead of blanking it.
  if (!request.title.empty()) browse.Title(request.title);
  browse.InitialDir(request.initialFolder);
  browse.RootDir(request.rootFolder);
  browse.EditBox(request.flags & BIF_EDITBOX);
  browse.StatusText(request.flags & BIF_STATUSTEXT);
  browse.FileSystemOnly(request.flags & BIF_RETURNONLYFSDIRS);
  browse.ValidateEditBox(request.flags & BIF_VALIDATE);
  browse.UseNewUI(request.flags & BIF_NEWDIALOGSTYLE);
  FolderResult result;
  result.path = browse.BrowseForFolder();
  result.displayName = browse.DisplayName();
  // Confirmation is read from the path, so an item without a file-system path counts as not
  // confirmed, just like a cancel.
  result.confirmed = !result.path.empty();
  return result;
}

}  // namespace quenby::dialogs
