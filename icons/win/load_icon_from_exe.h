#pragma once
// Loading one group-icon resource of an .exe or .dll into a IconFile, so that
// it looks exactly as if it had been read from a .ico file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "icons/core/icon_file.h"
#include "icons/win/module_resources.h"

namespace quenby::icons {

// Loads the group icon numbered lpID when lpID is not 0, else the one named
// lpName. False when the file cannot be opened, is no module or the group is
// empty; raises 1049 for a damaged or truncated module, 1055, 1056 or 1057
// when the group or its images cannot be read (1057 too for a group whose
// images would take more than twice the module's size), 7 when memory runs out.
bool LoadIconFromEXE(IconFile& icon, const std::filesystem::path& sFile, std::int32_t lpID, const std::string& lpName);

// Loads the group `name` as a list of a module's groups shows it: a group that
// cannot be read (missing, cut short, naming images it does not have) leaves
// the icon empty but named, so that the module's other groups still load.
// Raises only for the whole module: ModuleDamagedError (icons/win/data_module.h)
// for a damaged one, 7 when memory runs out.
void LoadListedGroupIcon(IconFile& icon, const std::filesystem::path& sFile, const ResourceKey& name);

}  // namespace quenby::icons
