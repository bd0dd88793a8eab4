#pragma once
// The bytes of a module file, read little-endian only where the caller has
// checked that they lie in the file. Shared by the module readers.
#include <cstdint>
#include <span>

#include "icons/core/ico_format.h"

namespace quenby::icons {

class FileBytes {
 public:
  explicit FileBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const { return bytes_.size(); }
  // Whether [offset, offset + length) lies in the file, without overflow.
  bool Holds(std::uint64_t offset, std::uint64_t length) const { return offset <= Size() && length <= Size() - offset; }
  // Callers check Holds first.
  std::uint8_t U8(std::uint64_t offset) const { return bytes_[offset]; }
  std::uint16_t U16(std::uint64_t offset) const { return ReadU16(bytes_.data() + offset); }
  std::uint32_t U32(std::uint64_t offset) const { return ReadU32(bytes_.data() + offset); }
  std::span<const std::uint8_t> Slice(std::uint64_t offset, std::uint64_t length) const {
    return bytes_.subspan(offset, length);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace quenby::icons
