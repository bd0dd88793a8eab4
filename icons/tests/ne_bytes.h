#pragma once
// Finds the parts of one of our own NE test modules that a test cuts or
// patches. The modules are written by our script and known to be sound, so
// they are read here without checks.
#include <cstdint>
#include <string>

#include "icons/core/ne_module.h"
#include "icons/tests/ico_bytes.h"

namespace quenby::testing {

struct NeMap {
  std::uint64_t header = 0;     // file offsets
  std::uint64_t table = 0;      // the resource table: its alignment shift
  std::uint64_t tableEnd = 0;   // the resident-name table that follows it
  std::uint64_t endMarker = 0;  // the zero type id after the last type entry
  std::uint64_t dataEnd = 0;    // end of the resource data that ends last
  unsigned shift = 0;
};

NeMap MapNeModule(const Bytes& module);

// File offset of the 8-byte entry of the numbered `type`.
std::uint64_t NeTypeEntryOffset(const Bytes& module, std::uint16_t type);
// File offset of the 12-byte name entry of resource (type, id) or (type, name).
std::uint64_t NeNameEntryOffset(const Bytes& module, std::uint16_t type, std::uint16_t id);
std::uint64_t NeNameEntryOffset(const Bytes& module, std::uint16_t type, const std::string& name);
// File offset of that resource's data.
std::uint64_t NeDataOffset(const Bytes& module, std::uint16_t type, std::uint16_t id);

// A resource's number or name, as wrestool names it.
std::string NeKeyText(const icons::NeResourceKey& key);

}  // namespace quenby::testing
