#pragma once
// Writing icons out of the library: the images a user picked, and a save
// that never leaves an existing file damaged.
#include <filesystem>
#include <string>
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

// The path line once export-all has ended: how many files were written where,
// how many that were there already were kept, and whether the user stopped it.
struct ExportTally {
  int written = 0;
  int kept = 0;
  int total = 0;
  bool stopped = false;
};
std::string ExportDoneText(const ExportTally& tally, const std::string& folder);

// The questions before export-all writes into a folder it should not.
std::string SystemFolderQuestion(const std::string& folder);
std::string UnwritableFolderText(const std::string& folder);

// The name (before ".png") of one of several images saved as PNG files:
// "MAINICON 32x32", with the bit depth when another image has the same size.
std::string PngImageStem(const std::string& stem, int width, int height, int bits, bool sizeRepeats);

}  // namespace quenby::library
