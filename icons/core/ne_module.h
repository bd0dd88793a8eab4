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
// IconFile::Assign), or a problem text for a group that cannot be read;
// IcoFileBytes writes them as a .ico file.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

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
  std::uint64_t dataLength = 0;  // in bytes: length << shift; lies in the file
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
  // which, as the end of a sentence. A module without a resource table
  // (its offset not below the resident-name table's) is sound and empty.
  ModuleVerdict verdict = ModuleVerdict::NotAModule;
  std::string problem;
  std::uint16_t alignmentShift = 0;
  std::vector<NeResourceType> types;  // table order; empty unless sound
};

NeModule ReadNeModule(std::span<const std::uint8_t> file);

// The first resource of that numbered type and name, null when there is none.
// A type may have more than one entry in the table: all are searched, in
// table order, as wrestool does.
const NeResource* FindNeResource(const NeModule& module, std::int32_t type, const NeResourceKey& name);

// The names of the group icons, in table order (from every entry of the type).
std::vector<NeResourceKey> NeGroupIconNames(const NeModule& module);

struct NeGroupIcon {
  // Empty when the group can be read, else why not, as the end of a
  // sentence; then nothing else is filled.
  std::string problem;
  IconDir header;
  std::vector<IconDirEntry> entries;  // offsets as in the .ico file
  std::vector<std::vector<std::uint8_t>> images;
};

// Reads the group icon `name` of a sound module from the same bytes. Each
// image is the first dwBytesInRes bytes of the icon the group entry names:
// an icon's resource is whole alignment units, so usually a little longer.
// A group is refused (problem set) when its directory is cut short or empty,
// holds more than 32767 entries, names an icon the module lacks, an empty
// one or one shorter than the entry says, or when its images together would
// take more than twice the module's size (the same data named over and over).
NeGroupIcon ReadNeGroupIcon(std::span<const std::uint8_t> file, const NeModule& module, const NeResourceKey& name);

// The .ico file of a group that was read: the 6-byte header, the 16-byte
// entries and the images after them in entry order.
std::vector<std::uint8_t> IcoFileBytes(const NeGroupIcon& group);

}  // namespace quenby::icons
