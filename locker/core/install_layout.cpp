#include "locker/core/install_layout.h"

#include "locker/core/command_line.h"

namespace quenby::locker {
namespace {

constexpr std::string_view kProgId = "osgood_protected_file";

std::string ProgIdKeyOfClass() { return "clsid\\" + std::string(kLockClassId) + "\\progid"; }

// "<program>" "%1": the shell puts the locked folder's path in place of %1.
std::string VerbCommand(std::string_view program) { return "\"" + std::string(program) + "\" \"%1\""; }

}  // namespace

std::string joinpath(std::string_view folder, std::string_view name) {
  std::string joined(folder);
  if (!joined.ends_with('\\')) joined += '\\';
  joined += name;
  return joined;
}

bool isvalidkeypath(std::string_view keyPath) {
  return !keyPath.starts_with('\\') && !keyPath.ends_with('\\') && keyPath.find("\\\\") == std::string_view::npos;
}

InstallLayout MakeInstallLayout(const MachinePlaces& places) {
  InstallLayout layout;
  const std::string title(kAppTitle);
  layout.passwordFile = joinpath(places.systemDir, kPasswordFileName);
  layout.vendorFolder = joinpath(places.programFilesDir, "Osgood");
  layout.installFolder = joinpath(places.programFilesDir, "Osgood\\vaultkeep");
  layout.installedProgram = joinpath(places.programFilesDir, "Osgood\\vaultkeep\\protect.exe");
  layout.uninstallerCopy = joinpath(places.systemDir, title + "_uninstall.exe");
  layout.startMenuFolder = places.programsFolder + "\\" + title;
  const std::string& menu = layout.startMenuFolder;
  layout.shortcuts = {{
      {menu + "\\Change Password.lnk", layout.installedProgram, "setpass"},
      {menu + "\\About.lnk", layout.installedProgram, "About"},
      {menu + "\\Help.lnk", layout.installedProgram, ""},
      {menu + "\\Uninstall.lnk", layout.uninstallerCopy, "Uninstall"},
  }};
  layout.shortcutsToDelete = {menu + "\\Change Password.lnk", menu + "\\About.lnk", menu + "\\help.lnk",
                              menu + "\\uninstall.lnk"};
  return layout;
}

std::string UninstallEntryKey() {
  return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + std::string(kAppTitle);
}

// Quoted: the copy's name holds a blank, and an unquoted path would let the
// system try "Osgood's.exe" first and hand the copy a broken argument.
std::string UninstallCommand(const InstallLayout& layout) { return "\"" + layout.uninstallerCopy + "\" uninstall"; }

std::array<RegistryTextValue, 5> UninstallEntryValues(const InstallLayout& layout, std::string_view version) {
  return {{
      {"Displayname", std::string(kAppTitle)},
      {"Uninstallstring", UninstallCommand(layout)},
      {"DisplayIcon", layout.installedProgram + ",0"},
      {"DisplayVersion", std::string(version)},
      {"Publisher", std::string(kPublisher)},
  }};
}

std::array<ShellKey, 6> ShellKeys(const InstallLayout& layout, std::string_view runningProgram) {
  const std::string progId(kProgId);
  const std::string command = VerbCommand(layout.installedProgram);
  return {{
      {ProgIdKeyOfClass(), progId},
      {progId, "Protected Folder"},
      {progId + "\\DefaultIcon", std::string(runningProgram)},
      {progId + "\\shell", "Unlock"},
      {progId + "\\shell\\unlock\\command", command},
      {"directory\\shell\\Lock Folder\\command", command},
  }};
}

std::array<std::string, 3> ShellKeysToRemove() {
  return {ProgIdKeyOfClass(), std::string(kProgId), "directory\\shell\\Lock Folder"};
}

}  // namespace quenby::locker
