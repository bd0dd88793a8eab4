#pragma once
// Icon libraries (.icl) and the modules of 16-bit Windows are NE modules: an
// MZ header whose e_lfanew leads to an "NE" header, not a PE one. The
// system's resource functions read PE modules only, so their icons are read
// here, from the file's bytes: the resource table (alignment shift, type entries, name
// entries), the group icons and the icons they name. Every count, offset and
// length is checked against the bytes before it is used; a damaged module
// gets a verdict that says what is wrong, never a read outside the bytes, and
// what is kept stays bounded by the resource table (at most 64 KB) and the
// file. Portable: plain byte arithmetic.
//
// Use: ReadNeModule(bytes); when Sound, NeGroupIconNames(module) lists the
// groups as wrestool -l -t14 does, and ReadNeGroupIcon(bytes, module, name)
// gives one group's header, entries and image blocks (ready for
// IconFile::Assign), or a problem text for a group that cannot be read.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "icons/core/group_icon.h"
#include "icons/core/ico_format.h"
#include "icons/core/module_check.h"

namespace quenby::icons {

// A resource type or name: a number, or a name kept in the resource table
// (its bytes read as Latin-1, given as UTF-8). The same type as the PE
// loader's ResourceKey, so that callers keep one key for both.
using NeResourceKey = std::variant<std::int32_t, std::string>;

inline constexpr std::int32_t kIconResourceType = 3;
inline constexpr std::int32_t kGroupIconResourceType = 14;

// One name entry of a type, as the table holds it, and where its data lies.
struct NeResource {
  NeResourceKey name;
  std::uint16_t offset = 0;      // alignment units from the start of the file
  std::uint16_t length = 0;      // alignment units
  std::uint16_t flags = 0;       // moveable, pure, preload, discardable
  std::uint64_t dataOffset = 0;  // in bytes: offset << shift
  std::uint64_t dataLength = 0;  // in bytes: length << shift, cut at the end of the file
};

struct NeResourceType {
  NeResourceKey type;
  std::uint32_t reserved = 0;
  std::vector<NeResource> resources;  // as many as the type entry's count
};

struct NeModule {
  // NotAModule: no MZ header leading to an "NE" signature (a PE module is
  // not one). Damaged: the NE header, the resource table or a resource's
  // data runs outside the file, or the table is malformed; `problem` says
  // what was found first, as the end of a sentence, and `types` keeps every
  // entry read before the table broke off (a resource cut short by the end
  // of the file keeps what lies in it; a name outside the table reads
  // kUnnamedResource). A module without a resource table (its offset not
  // below the resident-name table's) is sound and empty.
  ModuleVerdict verdict = ModuleVerdict::NotAModule;
  std::string problem;
  std::uint16_t alignmentShift = 0;
  std::vector<NeResourceType> types;  // table order
};

NeModule ReadNeModule(std::span<const std::uint8_t> file);

// The first resource of that numbered type and name, null when there is none.
// A type may have more than one entry in the table: all are searched, in
// table order, as wrestool does.
const NeResource* FindNeResource(const NeModule& module, std::int32_t type, const NeResourceKey& name);

// The names of the group icons, in table order (from every entry of the type).
std::vector<NeResourceKey> NeGroupIconNames(const NeModule& module);

// Reads the group icon `name` through the one group copy (icons/core/group_icon.h),
// with the icons of the same module.
GroupIcon ReadNeGroupIcon(std::span<const std::uint8_t> file, const NeModule& module, const NeResourceKey& name);

}  // namespace quenby::icons
