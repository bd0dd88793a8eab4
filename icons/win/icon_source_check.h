#pragma once
// Whether the system may be asked for pictures of one icon of a file. Its
// icon extraction (ExtractIcon, SHDefExtractIcon, LoadImage of an .ico file,
// the shell's icon of a program) reads the file's structures and images
// without checking them, and a damaged file can take the process down inside
// it. This reads the same icon through our own checks first.
#include <filesystem>

namespace quenby::icons {

// True when `file`, found as the extraction finds it (on the search path when
// it names no folder), is a sound module whose icon `index` has only images
// that pass the image check, or an .ico file all of whose images pass. The
// index counts as the extraction counts: a position from 0, minus a group's
// number below -1, and -1 (a count of the icons, which reads no image) asks
// only that the file is sound. False for anything else, a missing file
// included; never raises.
bool SystemMayExtractIcon(const std::filesystem::path& file, int index);

}  // namespace quenby::icons
