#include "desktop/win/drive_window_opener.h"

namespace quenby::desktop {

void DriveWindowOpener::OpenDriveIcons(HWND asker, wchar_t drive) {
  // Owned by the launcher, as the other tools: it outlives the folder window.
  const HWND owner = GetWindow(asker, GW_OWNER);
  window_.Show(owner ? owner : asker);
  if (DriveIconWindow* window = window_.Get()) {
    window->SelectDrive(drive);
    SetForegroundWindow(window->Handle());
  }
}

}  // namespace quenby::desktop
