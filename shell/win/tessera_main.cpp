// Tessera: the launcher and its tools. No command line; the program ends when
// the launcher has closed.
#include <windows.h>

#include "creator/win/alpha_icon_creator.h"
#include "desktop/win/desktop_icon_window.h"
#include "desktop/win/drive_window.h"
#include "desktop/win/folder_window.h"
#include "dialogs/win/system_dialog_prompts.h"
#include "library/win/launcher_icon_library.h"
#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "shell/win/about_window.h"
#include "shell/win/icon_resource_window.h"
#include "shell/win/launcher_window.h"

using namespace quenby;
using namespace quenby::shell;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  SetProgramName("Tessera");
  ComApartment com;  // the embedded browser and the shell dialogs need it
  // Every prompt of the tools goes through the real system dialogs.
  SystemDialogPrompts prompts;
  InstallPrompts(&prompts);

  OwnedWindow<About, Modality::Modeless> about;
  OwnedWindow<IconResource, Modality::Modal> iconResource;
  LauncherWindows windows;
  windows.about = &about;
  windows.iconResource = &iconResource;
  OwnedWindow<frmAlphaIconCreator, Modality::Modeless> iconCreator;
  windows.iconCreator = &iconCreator;
  library::LauncherIconLibrary iconLibrary;
  windows.iconLibrary = &iconLibrary;
  OwnedWindow<desktop::frmMain, Modality::Modeless> desktopIcons;
  windows.desktopIcons = &desktopIcons;
  OwnedWindow<desktop::FormFolder, Modality::Modeless> folderIcons;
  windows.folderIcons = &folderIcons;
  OwnedWindow<desktop::frmDriver, Modality::Modeless> driveIcons;  // nothing opens it; closed with the rest
  windows.driveIcons = &driveIcons;

  Frm launcher(windows);
  if (!launcher.Create(nullptr)) return 1;
  launcher.Show(SW_SHOWNORMAL);
  return RunMessageLoop();
}
