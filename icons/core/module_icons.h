#pragma once
// The group icons and icons a module file holds, read from its bytes alone:
// PE modules (.exe, .dll, .cpl, .ocx, .scr, .mun) through their resource tree,
// icon libraries and 16-bit modules through their NE resource table. Both give
// the same list, so that one copy (icons/core/group_icon.h) turns any group
// into an icon. A damaged module keeps every resource that can still be
// found and says what is wrong; nothing outside the bytes is ever read.
// Portable: byte arithmetic.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "icons/core/group_icon.h"
#include "icons/core/module_check.h"

namespace quenby::icons {

// A resource type or name: a number, or a text for named ones (UTF-8).
using ResourceKey = std::variant<std::int32_t, std::string>;

struct ModuleResource {
  ResourceKey name;
  ResourceData data;  // lies in the file: data cut short by its end keeps what is there
};

struct ModuleIcons {
  // Damaged: something of the module could not be read; `problem` says what
  // was found first, as the end of a sentence, and the lists hold every
  // resource that could still be found.
  ModuleVerdict verdict = ModuleVerdict::NotAModule;
  std::string problem;
  std::vector<ModuleResource> groups;  // in the order the system lists them
  std::vector<ModuleResource> icons;

  // The first icon numbered `id`, in the order the module holds them.
  std::optional<ResourceData> Icon(std::uint16_t id) const;
  // Copies group `index` (from 0) with this module's icons.
  GroupIcon Group(std::span<const std::uint8_t> file, std::size_t index) const;

  std::vector<std::pair<std::uint16_t, std::size_t>> iconsById;  // sorted; filled by the readers
};

ModuleIcons ReadModuleIcons(std::span<const std::uint8_t> file);

// The readers for one kind each, for callers that know which one they hold.
ModuleIcons ReadPeModuleIcons(std::span<const std::uint8_t> file);
ModuleIcons ReadNeModuleIcons(std::span<const std::uint8_t> file);

}  // namespace quenby::icons
