/*
 * Puts the program on the machine and takes it off again, with paths supplied by InstallLayout.
 * installprogram copies the files, writes the uninstall entry, tells the user and hands over to
 * the installed copy; UninstallFilesAndEntries deletes files, folders and keys. The shell keys are
 * not written while installing: the Help start in main calls shellregistration for that. Folders
 * and keys for the whole machine need administrator rights, which main sees to before it opens the
 * install or uninstall window.
 */
#include "locker/win/installation.h"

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
  // CreateDirectoryW makes one level per call and merely fails when the folder exists, so a parent
  // has to come before a folder inside it.
  CreateDirectoryW(Widen(layout.vendorFolder).c_str(), nullptr);
  CreateDirectoryW(Widen(layout.installFolder).c_str(), nullptr);
  CreateDirectoryW(Widen(layout.startMenuFolder).c_str(), nullptr);
  const std::wstring self = RunningProgram().wstring();
  // FALSE lets the copy overwrite an older one, so installing again replaces the program.
  CopyFileW(self.c_str(), Widen(layout.installedProgram).c_str(), FALSE);
  CopyFileW(self.c_str(), Widen(layout.uninstallerCopy).c_str(), FALSE);
  for (const Shortcut& shortcut : layout.shortcuts) {
    createshortcut(Widen(shortcut.target), Widen(shortcut.linkFile), Widen(shortcut.arguments));
  }
  const std::wstring entry = Widen(UninstallEntryKey());
  WriteRegistryValue(HKEY_LOCAL_MACHINE, entry, L"Displayname", Widen(kAppTitle));
  WriteRegistryValue(HKEY_LOCAL_MACHINE, entry, L"Uninstallstring", Widen(UninstallCommand(layout)));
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
  DeleteFileW(Widen(layout.installedProgram).c_str());
  for (const std::string& link : layout.shortcutsToDelete) DeleteFileW(Widen(link).c_str());
  // RemoveDirectoryW takes only an empty folder, so the files go first; a folder that still holds
  // something else stays.
  RemoveDirectoryW(Widen(layout.startMenuFolder).c_str());
  RemoveDirectoryW(Widen(layout.installFolder).c_str());
  DeleteRegistryKeyTree(HKEY_LOCAL_MACHINE, Widen(UninstallEntryKey()));
  shellregistration(true);
}

}  // namespace quenby::locker
