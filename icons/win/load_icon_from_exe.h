#pragma once
// Loading one group-icon resource of an .exe or .dll into a IconFile, so that
// it looks exactly as if it had been read from a .ico file.
#include <cstdint>
#include <filesystem>
#include <string>

#include "icons/core/icon_file.h"

namespace quenby::icons {

// Loads the group icon numbered lpID when lpID is not 0, else the one named
// lpName. False when the file cannot be opened, is no module or the group is
// empty; raises 1049 for a damaged or truncated module, 1055, 1056 or 1057
// when the group or its images cannot be read (1057 too for a group whose
// images would take more than twice the module's size), 7 when memory runs out.
bool LoadIconFromEXE(IconFile& icon, const std::filesystem::path& sFile, std::int32_t lpID, const std::string& lpName);

}  // namespace quenby::icons
