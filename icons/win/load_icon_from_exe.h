#pragma once
// Loading one group-icon resource of an .exe or .dll into a IconFile, so that
// it looks exactly as if it had been read from a .ico file.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "icons/core/icon_file.h"
#include "icons/core/ne_module.h"
#include "icons/win/data_module.h"
#include "icons/win/module_resources.h"

namespace quenby::icons {

// One module opened, checked and mapped once for reading many of its group
// icons (a listing of the whole module): the file stays open, for readers
// only, while the reader lives. Icon libraries (.icl) and 16-bit modules (NE),
// which the system's resource functions do not read, are read from their
// bytes by our own reader (icons/core/ne_module.h).
//
//   GroupIconReader reader(file);
//   if (!reader.IsOpen()) reader.RaiseNotOpen("ModuleResources");
//   for (const ResourceKey& name : reader.GroupNames()) reader.LoadListed(icons.emplace_back(), name);
class GroupIconReader {
 public:
  explicit GroupIconReader(const std::filesystem::path& file);

  // False when the file is no module, cannot be read or is damaged.
  bool IsOpen() const { return module_.module || ne_.verdict == ModuleVerdict::Sound; }
  // Raises 1049 of `className` for a reader that is not open: ModuleDamagedError
  // when the module is damaged, else ObjectError with the system's text.
  [[noreturn]] void RaiseNotOpen(std::string_view className) const { RaiseNotOpened(module_, className); }
  // The module's group icons, in the order the system lists them.
  std::vector<ResourceKey> GroupNames() const;
  // How many images the group names, read from its directory alone; 0 for a
  // group that cannot be found or read.
  int GroupImageCount(const ResourceKey& name) const;
  // As LoadIconFromEXE and LoadListedGroupIcon below, on this module.
  bool Load(IconFile& icon, std::int32_t lpID, const std::string& lpName) const;
  void LoadListed(IconFile& icon, const ResourceKey& name) const;

 private:
  void OpenAsNeModule();
  bool LoadNe(IconFile& icon, const ResourceKey& name) const;

  std::filesystem::path file_;
  DataModule module_;
  std::span<const std::uint8_t> readable_;
  std::string neBytes_;  // the whole file, for a sound NE module
  NeModule ne_;
};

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
