#pragma once
// Byte layout of .ico files and of the image blocks inside them. Portable:
// every rule here is plain byte arithmetic.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quenby::icons {

struct IconDir {
  std::uint16_t idReserved = 0;
  std::uint16_t idType = 0;
  std::int16_t idCount = 0;

  bool operator==(const IconDir&) const = default;
};

struct IconDirEntry {
  std::uint8_t bWidth = 0;
  std::uint8_t bHeight = 0;
  std::uint8_t bColorCount = 0;
  std::uint8_t bReserved = 0;
  std::uint16_t wPlanes = 0;
  std::uint16_t wBitCount = 0;
  std::uint32_t dwBytesInRes = 0;
  std::uint32_t dwImageOffset = 0;

  bool operator==(const IconDirEntry&) const = default;
};

inline constexpr std::size_t kIconDirSize = 6;
inline constexpr std::size_t kIconDirEntrySize = 16;
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

// Bytes of a pixel row of `bits` bits: padded to whole 32-bit words.
constexpr std::uint64_t RowSize(std::uint64_t bits) { return (bits + 31) / 32 * 4; }

std::uint16_t ReadU16(const std::uint8_t* p);
std::uint32_t ReadU32(const std::uint8_t* p);
void WriteU16(std::uint8_t* p, std::uint16_t v);
void WriteU32(std::uint8_t* p, std::uint32_t v);

IconDir ReadIconDir(const std::uint8_t* p);
void WriteIconDir(const IconDir& dir, std::uint8_t* p);
IconDirEntry ReadIconDirEntry(const std::uint8_t* p);
void WriteIconDirEntry(const IconDirEntry& entry, std::uint8_t* p);

// Current Windows stores large images as PNG streams; those blocks are kept
// as they are and never read as bitmaps.
bool IsPngBlock(std::span<const std::uint8_t> block);

// Where the colour and mask rows of an image block lie, computed from the
// block's own BITMAPINFOHEADER (the mask position from the entry's height).
struct ImageLayout {
  std::int32_t width = 0;   // biWidth
  std::int32_t height = 0;  // biHeight div 2: the visible rows
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint64_t colourTableEntries = 0;
  std::uint64_t headerSize = 0;  // 40 + 4 x colour table entries
  std::uint64_t colourRowSize = 0;
  std::uint64_t colourOffset = 0;
  std::uint64_t colourLength = 0;
  std::uint64_t maskRowSize = 0;
  std::uint64_t maskOffset = 0;
  std::uint64_t maskLength = 0;
};

// The layout of `block`, or nothing when the block is a PNG stream, its header
// is cut short or negative, or its colour table, colour rows or mask rows would
// lie outside the block.
std::optional<ImageLayout> ReadImageLayout(std::span<const std::uint8_t> block, std::uint8_t entryHeight);

// Colour tables written into new images, four bytes (blue, green, red, 0) per entry.
std::span<const std::uint8_t> StandardColourTable(int bitCount);

}  // namespace quenby::icons
