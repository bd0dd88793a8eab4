#pragma once
// Where the folder locker puts itself, its shortcuts and its registry keys.
// Pure text rules, so that the exact names can be checked without a system.
#include <array>
#include <string>
#include <string_view>

namespace quenby::locker {

inline constexpr std::string_view kAppTitle = "Osgood's Vaultkeep";
inline constexpr std::string_view kPasswordFileName = "pfolder.uni";
// The publisher the list of installed programs shows; the version resource's company.
inline constexpr std::string_view kPublisher = "Quenby";

// folder, then a backslash unless folder already ends with one, then name.
std::string joinpath(std::string_view folder, std::string_view name);

// No for a key path that begins or ends with a backslash or holds two in a row.
bool isvalidkeypath(std::string_view keyPath);

// The places of one machine that every other name derives from.
struct MachinePlaces {
  std::string systemDir;  // with its trailing backslash
  std::string programFilesDir;
  std::string programsFolder;  // the common Start menu's "Programs" folder
};

struct Shortcut {
  std::string linkFile;
  std::string target;
  std::string arguments;
};

struct InstallLayout {
  std::string passwordFile;
  std::string vendorFolder;      // Program Files\Osgood, removed by uninstall when empty
  std::string installFolder;     // Program Files\Osgood\vaultkeep
  std::string installedProgram;  // ...\protect.exe
  std::string uninstallerCopy;   // system directory\<title>_uninstall.exe
  std::string startMenuFolder;
  std::array<Shortcut, 4> shortcuts;
  // Names the uninstall step deletes; the file system ignores letter case.
  std::array<std::string, 4> shortcutsToDelete;
};

InstallLayout MakeInstallLayout(const MachinePlaces& places);

// Key path (below HKEY_LOCAL_MACHINE) of the entry in the list of installed programs.
std::string UninstallEntryKey();
// "Uninstallstring": the uninstaller copy in quotes, a blank and the word uninstall.
std::string UninstallCommand(const InstallLayout& layout);

struct RegistryTextValue {
  std::string name;
  std::string value;
};
// Every text value of the uninstall entry, in the order they are written: the
// name and command, and the icon, version and publisher the list shows.
std::array<RegistryTextValue, 5> UninstallEntryValues(const InstallLayout& layout, std::string_view version);

// One default value written below HKEY_CLASSES_ROOT.
struct ShellKey {
  std::string keyPath;
  std::string defaultValue;
};

// The six shell keys in the order they are written. runningProgram is the full
// path of the copy that writes them; it only becomes the locked folders' icon.
std::array<ShellKey, 6> ShellKeys(const InstallLayout& layout, std::string_view runningProgram);
// The three keys removed at uninstall, in their order, each with its subtree.
std::array<std::string, 3> ShellKeysToRemove();

}  // namespace quenby::locker
