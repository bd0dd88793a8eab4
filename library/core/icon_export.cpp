#include "library/core/icon_export.h"

namespace quenby::library {

icons::IconFile IconWithImages(const icons::IconFile& icon, const std::vector<bool>& taken) {
  icons::IconFile copy;
  icon.CloneTo(copy);
  bool any = false;
  for (int i = 1; i <= icon.ImageCount(); ++i)
    any = any || (static_cast<std::size_t>(i) <= taken.size() && taken[i - 1]);
  if (!any) return copy;
  for (int i = copy.ImageCount(); i >= 1; --i) {
    if (static_cast<std::size_t>(i) > taken.size() || !taken[static_cast<std::size_t>(i - 1)]) copy.RemoveImage(i);
  }
  return copy;
}

void SaveIconReplacing(const icons::IconFile& icon, const std::filesystem::path& file) {
  // SaveIcon replaces the file in one step; the copy keeps the shown icon's
  // name and offsets as they were.
  icons::IconFile copy = icon;
  copy.SaveIcon(file);
}

std::string ExportDoneText(const ExportTally& tally, const std::string& folder) {
  const auto icons = [](int n) { return std::to_string(n) + (n == 1 ? " icon" : " icons"); };
  std::string text = tally.stopped ? "Export stopped: " + std::to_string(tally.written) + " of " + icons(tally.total)
                                   : icons(tally.written);
  text += " saved to " + folder;
  if (tally.kept > 0) {
    text += " (" + std::to_string(tally.kept) +
            (tally.kept == 1 ? " file that was there kept)" : " files that were there kept)");
  }
  return text + ".";
}

std::string SystemFolderQuestion(const std::string& folder) {
  return folder + " is a folder of Windows or of installed programs. Save the icons there anyway?";
}

std::string UnwritableFolderText(const std::string& folder) {
  return "The icons cannot be saved to " + folder + ": files cannot be made there. Please choose another folder.";
}

std::string PngImageStem(const std::string& stem, int width, int height, int bits, bool sizeRepeats) {
  std::string name = stem + " " + std::to_string(width) + "x" + std::to_string(height);
  if (sizeRepeats) name += " " + std::to_string(bits) + "-bit";
  return name;
}

}  // namespace quenby::library
