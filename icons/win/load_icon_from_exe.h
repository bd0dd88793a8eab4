#pragma once
// Loading one group-icon resource of a module into an IconFile, so that it
// looks exactly as if it had been read from a .ico file, through the icon
// source (icons/win/icon_source.h).
#include <cstdint>
#include <filesystem>
#include <string>

#include "icons/core/icon_file.h"

namespace quenby::icons {

// Loads the group icon numbered `number` when it is not 0, else the one
// called `name`. False when the file cannot be opened, is no module or the
// group is empty; raises 1049 for a module too damaged to hold the group,
// 1055, 1057 or Overflow when the group or its images cannot be read (1057
// too for a group whose images would take more than twice the module's
// size), 7 when memory runs out.
bool LoadIconFromEXE(IconFile& icon, const std::filesystem::path& file, std::int32_t number, const std::string& name);

}  // namespace quenby::icons
