#include "library/core/library_texts.h"

#include <cstdint>
#include <type_traits>

#include "library/core/best_image.h"

namespace quenby::library {
namespace {

// The cast drops any fraction; std::to_string on the double itself would write 256 as 256.000000.
std::string WholeNumber(double value) { return std::to_string(static_cast<std::int64_t>(value)); }

}  // namespace

std::string Utf8Path(const std::filesystem::path& path) {
  // u8string gives char8_t text, which does not convert to std::string, so the UTF-8 bytes are
  // copied one by one.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string ImageCaption(int width, int height, double colourCount) {
  std::string caption = std::to_string(width) + " x " + std::to_string(height);
  if (colourCount > 256) return caption + " - Win XP";
  return caption + " - " + WholeNumber(colourCount) + " Color";
}

std::string ItemKey(int position) { return "C" + std::to_string(position); }

int ItemKeyNumber(const std::string& key) {
  if (key.size() < 2 || key[0] != 'C') return 0;
  int number = 0;
  for (std::size_t i = 1; i < key.size(); ++i) {
    // The limit is tested before the digit is added: 100,000,000 may still grow to 1,000,000,009,
    // which fits an int, while C1234567890 is refused at its tenth digit.
    if (key[i] < '0' || key[i] > '9' || number > 100'000'000) return 0;
    number = number * 10 + (key[i] - '0');
  }
  return number;
}

std::string SelectedIndexText(int zeroBasedPosition) { return " " + std::to_string(zeroBasedPosition); }

std::string ResourceIdText(const icons::IconFile& icon) {
  return std::visit(
      [](const auto& id) -> std::string {
        using T = std::decay_t<decltype(id)>;
        if constexpr (std::is_same_v<T, std::int32_t>)
          return std::to_string(id);
        else if constexpr (std::is_same_v<T, std::string>)
          return id;
        else
          return {};
      },
      icon.ResourceID());
}

std::string ListItemText(const icons::IconFile& icon) {
  if (std::holds_alternative<std::monostate>(icon.ResourceID())) return Utf8Path(icon.Filename());
  return ResourceIdText(icon);
}

namespace {

// The file's name without its folders, split by text so that a Windows path
// splits the same in the portable build.
std::string FileNameOf(const icons::IconFile& icon) {
  std::string name = Utf8Path(icon.Filename());
  if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
  return name;
}

}  // namespace

std::string ScannedItemText(const icons::IconFile& icon) {
  if (std::holds_alternative<std::monostate>(icon.ResourceID())) return FileNameOf(icon);
  return ResourceIdText(icon) + "\n" + FileNameOf(icon);
}

std::string ScannedExportFileName(const std::string& folder, const icons::IconFile& icon, FileNamesInUse& used) {
  std::string stem = FileNameOf(icon);
  if (const auto dot = stem.rfind('.'); dot != std::string::npos) stem.erase(dot);
  const std::string group = ResourceIdText(icon);
  if (stem.empty()) stem = "icon";
  return folder + used.Take(stem + (group.empty() ? "" : " " + group), ".ico");
}

std::string ScanStatusText(const std::string& folder, const ScanState& state) {
  // walking is tested first, so no counts are shown while files are still being looked for;
  // cancelled matters only once finished is set.
  if (state.walking) return "Looking for files in " + folder + "...";
  if (!state.finished) {
    return "Scanning " + std::to_string(state.filesRead) + " of " + std::to_string(state.filesTotal) + " files...";
  }
  std::string text = state.cancelled ? "Search stopped: " : "";
  text += std::to_string(state.icons) + (state.icons == 1 ? " icon in " : " icons in ") +
          std::to_string(state.filesRead) + (state.filesRead == 1 ? " file" : " files") + " of " + folder;
  if (state.filesSkipped > 0) {
    text += " (" + std::to_string(state.filesSkipped) +
            (state.filesSkipped == 1 ? " file could not be read)" : " files could not be read)");
  }
  return text + ".";
}

std::string LoadingResourceText(int index, int count) {
  return "Loading icon resource " + std::to_string(index) + " of " + std::to_string(count) + "...";
}

// The ampersand makes the character after it the item's access key in a Windows menu.
std::string RecentMenuCaption(int index, const std::string& path) { return "&" + std::to_string(index) + ") " + path; }

std::string ExportStem(const icons::IconFile& icon) {
  std::string name = ResourceIdText(icon);
  if (name.empty()) {
    name = FileNameOf(icon);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  }
  return name;
}

std::string ExportFileName(const std::string& folder, const icons::IconFile& icon, FileNamesInUse& used) {
  // An icon with neither a resource nor a file still gets a name, never ".ico".
  return folder + used.Take(ExportStem(icon), ".ico");
}

std::string ExportAllQuestion(int count, const std::string& folder) {
  return "Save " + std::to_string(count) + " icons to " + folder + "?";
}

std::string ExistingFilesNote(int existing) {
  return std::to_string(existing) +
         (existing == 1 ? " of these files already exists" : " of these files already exist") +
         " there. Replace them (Yes to all), or keep them and save only the others (No to all)?";
}

std::string SavingIconText(int index, int count, const std::string& fileName) {
  return "Saving icon " + std::to_string(index) + " of " + std::to_string(count) + " to " + fileName;
}

std::string OverwriteQuestion(const std::string& fileName) {
  return "File " + fileName + " already exists, do you want to delete it?";
}

std::string PropertiesText(const icons::IconFile& icon) {
  const std::string file = Utf8Path(icon.Filename());
  std::string text = std::holds_alternative<std::monostate>(icon.ResourceID())
                         ? "Icon File " + file
                         : "Icon " + ResourceIdText(icon) + " in file " + file;
  text += "\r\n\r\nIcon types within image:\r\n";
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    const double colours = icon.ImageColourCount(i);
    // A stored width of 0 prints as 256 here, and a colour count above 256 as words; 16 colours at
    // 32 x 32 give "32 x 32,16 colours."
    text += "    " + std::to_string(ShownWidth(icon, i)) + " x " + std::to_string(ShownHeight(icon, i)) + "," +
            (colours > 256 ? std::string("millions of") : WholeNumber(colours)) +
            " colours.  Size=" + std::to_string(icon.ImageSize(i)) + " bytes.   \r\n";
  }
  return text;
}

std::string IconLocationText(const std::string& path, const std::string& indexText) {
  // SelectedIndexText puts a space before the number, which is dropped here: " 12" gives the path
  // and ",12". Empty text, or spaces alone, leaves nothing after the comma.
  const auto first = indexText.find_first_not_of(' ');
  return path + "," + (first == std::string::npos ? std::string() : indexText.substr(first));
}

}  // namespace quenby::library
