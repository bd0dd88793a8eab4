#pragma once
// Writing icons out of the library: the images a user picked, and a save
// that never leaves an existing file damaged.
#include <filesystem>
#include <vector>

#include "icons/core/icon_file.h"

namespace quenby::library {

// A copy of the icon with the images whose flag is set (flags[0] is image 1);
// with no flag set, every image. Missing flags count as not set.
icons::IconFile IconWithImages(const icons::IconFile& icon, const std::vector<bool>& taken);

// Saves a copy of the icon to `file`, leaving the icon itself unchanged; the
// file is replaced only once the new one is complete. Raises the save's
// ObjectError; the old file is then as it was.
void SaveIconReplacing(const icons::IconFile& icon, const std::filesystem::path& file);

}  // namespace quenby::library
