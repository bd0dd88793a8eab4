#pragma once
// What the module fuzzers ask of any module's icons: every resource listed
// lies in the bytes, the verdict explains itself, and every group that is
// read makes a whole .ico file bounded by the module's size.
#include <cstdint>
#include <span>
#include <vector>

#include "icons/core/group_icon.h"
#include "icons/core/module_icons.h"

namespace quenby::icons::fuzzing {

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

inline void CheckGroup(const GroupIcon& group, std::size_t moduleSize) {
  Check(group.entries.size() == static_cast<std::size_t>(group.header.idCount));
  Check(group.images.size() == group.entries.size());
  const std::vector<std::uint8_t> ico = IcoFileBytes(group);
  std::uint64_t imageBytes = 0;
  for (std::size_t i = 0; i < group.entries.size(); ++i) {
    const IconDirEntry written = ReadIconDirEntry(ico.data() + kIconDirSize + i * kIconDirEntrySize);
    Check(written == group.entries[i]);
    Check(group.images[i].size() == written.dwBytesInRes && written.dwBytesInRes != 0);
    Check(written.dwImageOffset == kIconDirSize + group.entries.size() * kIconDirEntrySize + imageBytes);
    imageBytes += written.dwBytesInRes;
  }
  Check(ico.size() == kIconDirSize + group.entries.size() * kIconDirEntrySize + imageBytes);
  Check(imageBytes <= 2 * std::uint64_t{moduleSize});
}

inline void CheckModuleIcons(std::span<const std::uint8_t> file) {
  const ModuleIcons module = ReadModuleIcons(file);
  Check((module.verdict == ModuleVerdict::Damaged) != module.problem.empty());
  if (module.verdict == ModuleVerdict::NotAModule) Check(module.groups.empty() && module.icons.empty());
  for (const auto* list : {&module.groups, &module.icons}) {
    for (const ModuleResource& resource : *list) {
      Check(resource.data.offset <= file.size() && resource.data.length <= file.size() - resource.data.offset);
    }
  }
  for (std::size_t i = 0; i < module.groups.size(); ++i) {
    const GroupIcon group = module.Group(file, i);
    Check(group.problem.empty() == (group.fault == GroupFault::None));
    if (group.fault == GroupFault::None) CheckGroup(group, file.size());
  }
}

}  // namespace quenby::icons::fuzzing
