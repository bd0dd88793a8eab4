#pragma once
// The program's prompts: real message boxes (from SystemPrompts) and the real
// file, colour and folder dialogs. Tessera installs one at start:
//
//   quenby::dialogs::SystemDialogPrompts prompts;
//   quenby::InstallPrompts(&prompts);
#include "dialogs/win/common_dialog.h"
#include "platform/win/prompts.h"

namespace quenby::dialogs {

class SystemDialogPrompts : public SystemPrompts {
 public:
  FileDialogResult OpenFile(const FileDialogRequest& request) override;
  FileDialogResult SaveFile(const FileDialogRequest& request) override;
  ColourResult ChooseColour(const ColourRequest& request) override;
  FolderResult BrowseForFolder(const FolderRequest& request) override;

 private:
  // Custom colours live as long as the program when a caller keeps none.
  CommonDialog colourDialog_;
};

}  // namespace quenby::dialogs
