#pragma once
// The icon library's own texts, built from icons and positions. UTF-8.
#include <filesystem>
#include <string>

#include "icons/core/icon_file.h"
#include "platform/core/safe_file_name.h"

namespace quenby::library {

std::string Utf8Path(const std::filesystem::path& path);

// "48 x 48 - Win XP", "32 x 32 - 256 Color".
std::string ImageCaption(int width, int height, double colourCount);

// The key of list item n (1-based) and of its picture: "C3"; its number back, 0 for none.
std::string ItemKey(int position);
int ItemKeyNumber(const std::string& key);

// A non-negative number as the hidden index label holds it: " 12".
std::string SelectedIndexText(int zeroBasedPosition);

// The resource's number or name; empty for an icon from a .ico file.
std::string ResourceIdText(const icons::IconFile& icon);
// The list text: the resource, or the file name for an icon from a .ico file.
std::string ListItemText(const icons::IconFile& icon);

// A found icon's item in a folder's search: its group, then its file's name
// on a second line (an .ico file: the name alone).
std::string ScannedItemText(const icons::IconFile& icon);
// Export-all's file for a found icon: the file's name before the group's, so
// that groups of the same name in different files do not meet; made safe and
// unlike the names in `used` (platform/core/safe_file_name.h).
std::string ScannedExportFileName(const std::string& folder, const icons::IconFile& icon, FileNamesInUse& used);

// The path line during and after a folder's search.
struct ScanState {
  int filesRead = 0;
  int filesTotal = 0;
  int filesSkipped = 0;
  int icons = 0;
  bool walking = false;
  bool finished = false;
  bool cancelled = false;
};
std::string ScanStatusText(const std::string& folder, const ScanState& state);

std::string LoadingResourceText(int index, int count);
std::string RecentMenuCaption(int index, const std::string& path);

// What an exported icon is named after, as read: its resource, or for an icon
// read from an .ico file that file's name without its extension.
std::string ExportStem(const icons::IconFile& icon);
// folder (ending in "\") + the stem made safe and unlike the names in `used`
// (platform/core/safe_file_name.h) + ".ico".
std::string ExportFileName(const std::string& folder, const icons::IconFile& icon, FileNamesInUse& used);
// The one question before export-all writes its files, and the note added
// when some of them are there already.
std::string ExportAllQuestion(int count, const std::string& folder);
std::string ExistingFilesNote(int existing);
std::string SavingIconText(int index, int count, const std::string& fileName);
std::string OverwriteQuestion(const std::string& fileName);

// The properties box: a title line, an empty line, "Icon types within image:"
// and a line per image, every line ending in CR LF.
std::string PropertiesText(const icons::IconFile& icon);

// The shell's form of an icon's place: path + "," + index without spaces.
std::string IconLocationText(const std::string& path, const std::string& indexText);

}  // namespace quenby::library
