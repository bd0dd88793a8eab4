#pragma once
// Where a PE module's sections and resource section lie in its file, read the
// way the loader reads a module mapped as data. Shared by the check that runs
// before the system's loader and by our own reader of a module's icons.
// Portable: byte arithmetic.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "icons/core/module_check.h"

namespace quenby::icons {

// The resource tree: directories of 16 bytes, each followed by its 8-byte
// entries; an entry whose target has the high bit leads to a directory, else
// to a 16-byte data entry; a name with the high bit is an offset to a text.
inline constexpr std::uint64_t kResourceDirectorySize = 16;
inline constexpr std::uint64_t kResourceEntrySize = 8;
inline constexpr std::uint64_t kResourceDataEntrySize = 16;
inline constexpr std::uint32_t kResourceHighBit = 0x80000000u;

struct PeSection {
  std::uint64_t virtualAddress;
  std::uint64_t rawSize;
  std::uint64_t rawOffset;
};

struct PeLayout {
  // NotAModule: no MZ and PE signatures. Damaged: the headers, or the place
  // of the resource directory, cannot be read; `problem` says which.
  ModuleVerdict verdict = ModuleVerdict::NotAModule;
  std::string problem;
  std::vector<PeSection> sections;
  bool hasResources = false;
  // The resource directory's file offset and the end of the section (or
  // headers) that holds it; `end` may lie past the end of a cut file.
  std::uint64_t resourceRoot = 0;
  std::uint64_t resourceEnd = 0;
};

PeLayout ReadPeLayout(std::span<const std::uint8_t> file);

// The file offset of an address as the resource functions of a module mapped
// as data find it: in the first section whose raw data covers it.
std::optional<std::uint64_t> FileOffsetOf(const std::vector<PeSection>& sections, std::uint64_t rva);

}  // namespace quenby::icons
