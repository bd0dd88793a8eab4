/*
 * Walks the resource table of a 16-bit NE module to find file offsets in it. MapNeModule goes
 * through the whole table once to find its end and the end of the data; the lookups then search by
 * type and, within a type, by number or name. They map the module again on each call and throw
 * when nothing matches. If a type has several entries, only the first is searched.
 */
#include "icons/tests/ne_bytes.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace quenby::testing {
namespace {

using icons::ReadU16;
using icons::ReadU32;

// The first name entry of the numbered `type` whose raw id `matches`.
std::uint64_t NameEntry(const Bytes& module, std::uint16_t type, const std::function<bool(std::uint16_t)>& matches) {
  const std::uint64_t typeEntry = NeTypeEntryOffset(module, type);
  const unsigned count = ReadU16(module.data() + typeEntry + 2);
  for (unsigned i = 0; i < count; ++i) {
    // A type entry is 8 bytes long and its 12-byte name entries follow it directly, so the third
    // one starts at typeEntry + 32.
    const std::uint64_t nameEntry = typeEntry + 8 + 12 * i;
    if (matches(ReadU16(module.data() + nameEntry + 6))) return nameEntry;
  }
  throw std::runtime_error("the NE test module lacks a resource of type " + std::to_string(type));
}

}  // namespace

NeMap MapNeModule(const Bytes& module) {
  NeMap map;
  map.header = ReadU32(module.data() + 0x3C);
  // Both table offsets in the NE header count from that header, not from the start of the file.
  map.table = map.header + ReadU16(module.data() + map.header + 0x24);
  map.tableEnd = map.header + ReadU16(module.data() + map.header + 0x26);
  map.shift = ReadU16(module.data() + map.table);
  std::uint64_t type = map.table + 2;
  while (ReadU16(module.data() + type) != 0) {
    const unsigned count = ReadU16(module.data() + type + 2);
    for (unsigned i = 0; i < count; ++i) {
      const std::uint8_t* name = module.data() + type + 8 + 12 * i;
      // Offset and length are stored in units of 1 << shift bytes: offset 0x20 and length 3 with
      // shift 4 end at 0x230. The maximum is kept because data need not lie in table order.
      map.dataEnd =
          std::max<std::uint64_t>(map.dataEnd, (std::uint64_t{ReadU16(name)} + ReadU16(name + 2)) << map.shift);
    }
    type += 8 + 12 * count;
  }
  map.endMarker = type;
  return map;
}

std::uint64_t NeTypeEntryOffset(const Bytes& module, std::uint16_t type) {
  const NeMap map = MapNeModule(module);
  for (std::uint64_t entry = map.table + 2; entry < map.endMarker;) {
    // The high bit marks a numbered type, so type 14 is stored as 0x800E. Entries vary in length
    // with their name count, so the search has to step from one to the next.
    if (ReadU16(module.data() + entry) == (0x8000 | type)) return entry;
    entry += 8 + 12 * std::uint64_t{ReadU16(module.data() + entry + 2)};
  }
  throw std::runtime_error("the NE test module lacks the type " + std::to_string(type));
}

std::uint64_t NeNameEntryOffset(const Bytes& module, std::uint16_t type, std::uint16_t id) {
  return NameEntry(module, type, [&](std::uint16_t raw) { return raw == (0x8000 | id); });
}

std::uint64_t NeNameEntryOffset(const Bytes& module, std::uint16_t type, const std::string& name) {
  const std::uint64_t table = MapNeModule(module).table;
  return NameEntry(module, type, [&](std::uint16_t raw) {
    // With the high bit set the id is a number. Otherwise it is an offset from the table's start
    // to a string whose first byte is its length, with no terminator to rely on.
    if ((raw & 0x8000) != 0) return false;
    const std::uint8_t* text = module.data() + table + raw;
    return std::string(text + 1, text + 1 + text[0]) == name;
  });
}

std::uint64_t NeDataOffset(const Bytes& module, std::uint16_t type, std::uint16_t id) {
  const std::uint64_t entry = NeNameEntryOffset(module, type, id);
  // Data offsets count from the start of the file, unlike the table's, so the header is not added:
  // 0x20 with shift 4 is file offset 0x200.
  return std::uint64_t{ReadU16(module.data() + entry)} << MapNeModule(module).shift;
}

std::string NeKeyText(const icons::NeResourceKey& key) {
  if (const auto* number = std::get_if<std::int32_t>(&key)) return std::to_string(*number);
  return std::get<std::string>(key);
}

}  // namespace quenby::testing
