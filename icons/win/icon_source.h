#pragma once
// A file that holds icons, whatever its kind: an .ico file (one icon), a PE
// module (.exe, .dll, .cpl, .ocx, .scr, .mun) or an NE one (.icl, 16-bit
// modules). Every listing, search, export and check of an icon goes through
// OpenIconSource, which owns the table of those kinds
// (icons/core/icon_source_types.h).
//
// On Windows 10 (1903 and later) and 11 the icon modules of the system folder
// are stubs whose icons lie in %SystemRoot%\SystemResources\<name>.mun; such a
// stub is read from its .mun, and keeps its own path as the icons' location,
// which the shell resolves the same way.
//
// A damaged module lists every group that can still be found, and says what
// is wrong; a group that cannot be read loads as an empty icon with its name.
//
//   const IconSource source = OpenIconSource(file);
//   if (!source.IsOpen()) show(source.Problem());
//   for (std::size_t i = 0; i < source.GroupCount(); ++i) source.LoadListed(i, icons.emplace_back());
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "icons/core/icon_file.h"
#include "icons/core/icon_source_types.h"
#include "icons/core/module_icons.h"
#include "platform/win/mapped_file.h"

namespace quenby::icons {

class IconSource {
 public:
  // The path the icons are shown, exported and handed to the system under.
  const std::filesystem::path& Location() const { return location_; }
  IconSourceKind Kind() const { return kind_; }
  // False when the file cannot be read at all; Problem says why.
  bool IsOpen() const { return open_; }
  // Some of the module could not be read; Problem says what. An open source
  // still lists every group that could be found.
  bool IsDamaged() const { return module_.verdict == ModuleVerdict::Damaged; }
  const std::wstring& Problem() const { return problem_; }
  // Raises 1049 of `className` for a source that is not open:
  // ModuleDamagedError (icons/win/data_module.h) when the module is damaged.
  [[noreturn]] void RaiseNotOpen(std::string_view className) const;

  // The groups, in the order the system lists them (an .ico file: one).
  std::size_t GroupCount() const;
  ResourceKey GroupName(std::size_t index) const;
  // How many images the group names, from its directory alone.
  int GroupImageCount(std::size_t index) const;
  // The first group of that name or number, if any.
  std::optional<std::size_t> FindGroup(const ResourceKey& name) const;

  // Group `index` as a .ico file gives it. False when the group names no
  // images; raises 1055 for a group the file lacks, Overflow for one with more
  // images than an icon holds, 1057 when its images cannot be read, 1049 for
  // a group lost to the module's damage, 7 when memory runs out.
  bool Load(std::size_t index, IconFile& icon) const;
  // As a list shows it: a group that cannot be read leaves the icon empty but
  // named, and why is returned (as the end of a sentence; empty when it was
  // read). Raises only when memory runs out.
  std::string LoadListed(std::size_t index, IconFile& icon) const;

 private:
  friend IconSource OpenIconSource(const std::filesystem::path& path);
  void OpenIconFile();
  void Name(IconFile& icon, std::size_t index) const;

  std::filesystem::path location_;
  IconSourceKind kind_ = IconSourceKind::None;
  bool open_ = false;
  std::wstring problem_;
  MappedFile file_;  // the module's bytes, or its .mun's
  ModuleIcons module_;
  IconFile icon_;  // an .ico file's one icon
};

// Opens `path` as the kind its extension names; a file of another type is
// read as a module when it starts like one, else as an .ico file.
IconSource OpenIconSource(const std::filesystem::path& path);

// The .mun file that holds the icons of a system module, when `module` is in
// the system or Windows folder and SystemResources has one of its name.
std::optional<std::filesystem::path> ResourceFileOf(const std::filesystem::path& module);
// The system modules a .mun of SystemResources may stand for (in the system,
// 32-bit system and Windows folders); none for any other file.
std::vector<std::filesystem::path> ModulesOfResourceFile(const std::filesystem::path& file);

}  // namespace quenby::icons
