#include "locker/win/installation.h"

#include "locker/core/program_version.h"
#include "locker/win/locked_folders.h"
#include "locker/win/pending_removal.h"
#include "locker/win/places.h"
#include "locker/win/registry.h"
#include "locker/win/shortcut.h"
#include "locker/win/single_instance.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "platform/win/text.h"

namespace quenby::locker {

void shellregistration(bool remove) {
  if (remove) {
    for (const std::string& key : ShellKeysToRemove()) DeleteRegistryKeyTree(HKEY_CLASSES_ROOT, Widen(key));
    return;
  }
  const InstallLayout layout = CurrentLayout();
  for (const ShellKey& key : ShellKeys(layout, Narrow(RunningProgram().wstring()))) {
    WriteRegistryValue(HKEY_CLASSES_ROOT, Widen(key.keyPath), L"", Widen(key.defaultValue));
  }
}

void InstallFilesAndEntries(const InstallLayout& layout) {
  // An uninstall not yet finished by a restart must not take the new copies with it.
  CancelRemovalAtRestart({Widen(layout.installedProgram), Widen(layout.uninstallerCopy), Widen(layout.installFolder),
                          Widen(layout.vendorFolder)});
  CreateDirectoryW(Widen(layout.vendorFolder).c_str(), nullptr);
  CreateDirectoryW(Widen(layout.installFolder).c_str(), nullptr);
  CreateDirectoryW(Widen(layout.startMenuFolder).c_str(), nullptr);
  const std::wstring self = RunningProgram().wstring();
  CopyFileW(self.c_str(), Widen(layout.installedProgram).c_str(), FALSE);
  CopyFileW(self.c_str(), Widen(layout.uninstallerCopy).c_str(), FALSE);
  for (const Shortcut& shortcut : layout.shortcuts) {
    createshortcut(Widen(shortcut.target), Widen(shortcut.linkFile), Widen(shortcut.arguments));
  }
  const std::wstring entry = Widen(UninstallEntryKey());
  for (const RegistryTextValue& value : UninstallEntryValues(layout, ProgramVersion())) {
    WriteRegistryValue(HKEY_LOCAL_MACHINE, entry, Widen(value.name), Widen(value.value));
  }
}

void installprogram(HWND owner, SingleInstance& instance) {
  const InstallLayout layout = CurrentLayout();
  InstallFilesAndEntries(layout);
  const std::wstring title = Widen(kAppTitle);
  ShowMessage(owner, title + L" Installed", title, PromptIcon::Information);
  instance.Release();
  Shell().StartProcess(Widen(layout.installedProgram), L"", Widen(layout.installFolder));
}

void UninstallFilesAndEntries(const InstallLayout& layout) {
  DeleteFileW(Widen(layout.passwordFile).c_str());
  // Either copy may be the one running (the help window runs the installed
  // one, the Start menu and the list of programs the uninstaller copy): that
  // one, and the folders it leaves, go at the next restart.
  const bool programWaits = DeleteNowOrAtRestart(Widen(layout.installedProgram)) == Removal::AtRestart;
  for (const std::string& link : layout.shortcutsToDelete) DeleteFileW(Widen(link).c_str());
  RemoveDirectoryW(Widen(layout.startMenuFolder).c_str());
  RemoveFolderNowOrAtRestart(Widen(layout.installFolder), programWaits);
  // Only when empty: something else of the vendor may live there.
  RemoveFolderNowOrAtRestart(Widen(layout.vendorFolder), programWaits);
  DeleteNowOrAtRestart(Widen(layout.uninstallerCopy));
  DeleteRegistryKeyTree(HKEY_LOCAL_MACHINE, Widen(UninstallEntryKey()));
  shellregistration(true);
  DropLockedFolderListIfEmpty();
}

}  // namespace quenby::locker
