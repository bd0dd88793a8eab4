#pragma once
// Finds the parts of one of our own test modules that a test cuts or patches.
// The modules are built by the test build and known to be sound, so they are
// read here without checks.
#include <cstdint>

#include "icons/tests/ico_bytes.h"

namespace quenby::testing {

struct ModuleMap {
  std::uint64_t sectionTable = 0;  // file offsets
  std::uint64_t sectionTableEnd = 0;
  std::uint64_t resourceRoot = 0;  // the resource directory
  std::uint64_t resourceEnd = 0;   // end of the resource section's raw data
  std::uint32_t resourceRva = 0;   // the directory's address when mapped
};

ModuleMap MapModule(const Bytes& module);

// File offset of the 8-byte entry for the numbered `type` in the root directory.
std::uint64_t TypeEntryOffset(const Bytes& module, std::uint32_t type);
// File offset of the 16-byte data entry of resource (type, id), first language.
std::uint64_t DataEntryOffset(const Bytes& module, std::uint32_t type, std::uint32_t id);
// File offset of that resource's data.
std::uint64_t DataOffset(const Bytes& module, std::uint32_t type, std::uint32_t id);

}  // namespace quenby::testing
