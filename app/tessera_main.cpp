// Tessera: the launcher and its tools. No command line; the program ends when
// the launcher has closed.
#include <windows.h>

#include "creator/win/icon_creator_window.h"
#include "desktop/win/desktop_icon_window.h"
#include "desktop/win/drive_window.h"
#include "desktop/win/drive_window_opener.h"
#include "desktop/win/folder_window.h"
#include "dialogs/win/system_dialog_prompts.h"
#include "library/win/launcher_icon_library.h"
#include "library/win/library_icon_picker.h"
#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/win/tool_window.h"
#include "shell/win/about_window.h"
#include "shell/win/icon_resource_window.h"
#include "shell/win/launcher_instance.h"
#include "shell/win/launcher_window.h"

using namespace quenby;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  SetProgramName("Tessera");
  // A second start brings the running launcher to the front instead.
  const shell::LauncherInstance instance;
  if (instance.AnotherIsRunning()) {
    instance.ShowRunningLauncher();
    return 0;
  }
  ComApartment com;  // the embedded browser and the shell dialogs need it
  // Every prompt of the tools goes through the real system dialogs.
  dialogs::SystemDialogPrompts prompts;
  InstallPrompts(&prompts);

  // The desktop tools pick their icons in the icon library, each with a picker of its own.
  library::LibraryIconPicker desktopPicker;
  library::LibraryIconPicker folderPicker;

  OwnedWindow<shell::AboutWindow, Modality::Modeless> about;
  OwnedWindow<shell::IconResourceWindow, Modality::Modal> iconResource;
  OwnedWindow<creator::IconCreatorWindow, Modality::Modeless> iconCreator;
  library::LauncherIconLibrary iconLibrary;
  OwnedWindow<desktop::DesktopIconWindow, Modality::Modeless> desktopIcons(desktopPicker);
  // Opened for a drive root typed in the folder window; closed with the rest.
  OwnedWindow<desktop::DriveIconWindow, Modality::Modeless> driveIcons;
  desktop::DriveWindowOpener driveOpener(driveIcons);
  OwnedWindow<desktop::FolderIconWindow, Modality::Modeless> folderIcons(folderPicker, driveOpener);

  shell::LauncherTools tools;
  tools.about = &about;
  tools.iconResource = &iconResource;
  tools.iconCreator = &iconCreator;
  tools.iconLibrary = &iconLibrary;
  tools.desktopIcons = &desktopIcons;
  tools.folderIcons = &folderIcons;
  tools.driveIcons = &driveIcons;

  shell::LauncherWindow launcher(tools);
  if (!launcher.Create(nullptr)) return 1;
  launcher.Show(SW_SHOWNORMAL);
  return RunMessageLoop();
}
