/*
 * Walks the raw bytes of a PE32+ module to find file offsets in its headers and resource tree.
 * MapModule places the resource section in the file; the lookups then descend from its root
 * through the type, name and language directories to a data entry, and from there to the data.
 * Nothing is kept between calls, so offsets follow the bytes as they are at the time of the call.
 */
#include "icons/tests/module_bytes.h"

#include <stdexcept>

namespace quenby::testing {
namespace {

constexpr std::uint32_t kHighBit = 0x80000000u;

// A PE directory lists its named entries before its numbered ones, so with 1 named and 3 numbered
// the loop looks at indexes 1 to 3. The result is the offset of the entry itself, not of what it
// points at.
std::uint64_t EntryFor(const Bytes& module, std::uint64_t directory, std::uint32_t id) {
  const std::uint8_t* d = module.data() + directory;
  const unsigned named = icons::ReadU16(d + 12);
  const unsigned count = named + icons::ReadU16(d + 14);
  for (unsigned i = named; i < count; ++i) {
    const std::uint64_t entry = directory + 16 + 8 * i;
    if (icons::ReadU32(module.data() + entry) == id) return entry;
  }
  throw std::runtime_error("the test module has no resource " + std::to_string(id));
}

// The directory or data entry an entry points at, as a file offset.
std::uint64_t Target(const Bytes& module, std::uint64_t entry) {
  // The high bit only marks a subdirectory; the other bits count from the resource root, not from
  // the file's start.
  return MapModule(module).resourceRoot + (icons::ReadU32(module.data() + entry + 4) & ~kHighBit);
}

}  // namespace

ModuleMap MapModule(const Bytes& module) {
  ModuleMap map;
  const std::uint64_t nt = icons::ReadU32(module.data() + 0x3C);
  const unsigned sections = icons::ReadU16(module.data() + nt + 6);
  const std::uint64_t optional = nt + 24;
  map.sectionTable = optional + icons::ReadU16(module.data() + nt + 20);
  map.sectionTableEnd = map.sectionTable + 40 * sections;
  // The test modules are PE32+ files: the resource directory is data directory 2.
  map.resourceRva = icons::ReadU32(module.data() + optional + 112 + 2 * 8);
  for (unsigned i = 0; i < sections; ++i) {
    const std::uint8_t* s = module.data() + map.sectionTable + 40 * i;
    const std::uint32_t address = icons::ReadU32(s + 12);
    // Turns a mapped address into a file offset: address 0x5010 in a section mapped at 0x5000 with
    // raw data at 0x2000 gives 0x2010.
    if (address <= map.resourceRva && map.resourceRva < address + icons::ReadU32(s + 16)) {
      map.resourceRoot = icons::ReadU32(s + 20) + (map.resourceRva - address);
      map.resourceEnd = icons::ReadU32(s + 20) + icons::ReadU32(s + 16);
    }
  }
  return map;
}

std::uint64_t TypeEntryOffset(const Bytes& module, std::uint32_t type) {
  return EntryFor(module, MapModule(module).resourceRoot, type);
}

std::uint64_t DataEntryOffset(const Bytes& module, std::uint32_t type, std::uint32_t id) {
  const std::uint64_t names = Target(module, TypeEntryOffset(module, type));
  const std::uint64_t languages = Target(module, EntryFor(module, names, id));
  return Target(module, languages + 16);  // the first language's entry
}

std::uint64_t DataOffset(const Bytes& module, std::uint32_t type, std::uint32_t id) {
  const ModuleMap map = MapModule(module);
  // A data entry holds a mapped address, unlike directory entries, so the directory's own address
  // is taken off first. This holds while data and directory share a section.
  return map.resourceRoot + (icons::ReadU32(module.data() + DataEntryOffset(module, type, id)) - map.resourceRva);
}

}  // namespace quenby::testing
