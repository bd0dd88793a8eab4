#pragma once
// The drive icon window as the folder icon window opens it: one window,
// owned by the launcher that owns the folder window, on the drive asked for.
//
//   OwnedWindow<DriveIconWindow, Modality::Modeless> driveIcons;
//   DriveWindowOpener drives(driveIcons);
//   OwnedWindow<FolderIconWindow, Modality::Modeless> folderIcons(picker, drives);
#include "desktop/win/drive_window.h"
#include "desktop/win/folder_window.h"
#include "platform/win/tool_window.h"

namespace quenby::desktop {

class DriveWindowOpener : public DriveIconOpener {
 public:
  explicit DriveWindowOpener(OwnedWindow<DriveIconWindow, Modality::Modeless>& window) : window_(window) {}
  void OpenDriveIcons(HWND asker, wchar_t drive) override;

 private:
  OwnedWindow<DriveIconWindow, Modality::Modeless>& window_;
};

}  // namespace quenby::desktop
