/*
 * Reads and writes the little-endian records of the .ico format and works out where an image block
 * keeps its colour and mask rows. The byte helpers do no bounds checks, so their callers must
 * supply enough bytes. ReadImageLayout does check: it computes sizes in 64 bits and answers
 * nothing for a block that does not hold what its header promises. Standard colour tables for 1, 4
 * and 8 bits come from constants.
 */
#include "icons/core/ico_format.h"

#include <algorithm>

namespace quenby::icons {

std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t ReadU32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void WriteU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Reads 6 bytes. The count is kept as a signed 16-bit value, so a stored 40000 comes out as
// -25536.
IconDir ReadIconDir(const std::uint8_t* p) {
  return {ReadU16(p), ReadU16(p + 2), static_cast<std::int16_t>(ReadU16(p + 4))};
}

void WriteIconDir(const IconDir& dir, std::uint8_t* p) {
  WriteU16(p, dir.idReserved);
  WriteU16(p + 2, dir.idType);
  WriteU16(p + 4, static_cast<std::uint16_t>(dir.idCount));
}

IconDirEntry ReadIconDirEntry(const std::uint8_t* p) {
  return {p[0], p[1], p[2], p[3], ReadU16(p + 4), ReadU16(p + 6), ReadU32(p + 8), ReadU32(p + 12)};
}

void WriteIconDirEntry(const IconDirEntry& e, std::uint8_t* p) {
  p[0] = e.bWidth;
  p[1] = e.bHeight;
  p[2] = e.bColorCount;
  p[3] = e.bReserved;
  WriteU16(p + 4, e.wPlanes);
  WriteU16(p + 6, e.wBitCount);
  WriteU32(p + 8, e.dwBytesInRes);
  WriteU32(p + 12, e.dwImageOffset);
}

bool IsPngBlock(std::span<const std::uint8_t> block) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The size is tested first, so a block shorter than the signature is never read past its end.
  return block.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), block.begin());
}

namespace {

// a x b, or nothing when the product does not fit in 64 bits.
std::optional<std::uint64_t> Multiply(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

bool Fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  // Comparing with size - offset avoids the sum offset + length, which could wrap around and
  // appear to fit. The first test keeps the subtraction from going below zero.
  return offset <= size && length <= size - offset;
}

}  // namespace

std::optional<ImageLayout> ReadImageLayout(std::span<const std::uint8_t> block, std::uint8_t entryHeight) {
  // PNG blocks have no bitmap header, so they have no layout to report.
  if (block.size() < kBitmapInfoHeaderSize || IsPngBlock(block)) return std::nullopt;
  const std::uint8_t* h = block.data();
  ImageLayout l;
  l.width = static_cast<std::int32_t>(ReadU32(h + 4));
  const auto biHeight = static_cast<std::int32_t>(ReadU32(h + 8));
  // Negative sizes are refused here, which also makes the casts to unsigned below harmless.
  if (l.width < 0 || biHeight < 0) return std::nullopt;
  // An icon's header height counts the colour rows and the mask rows together, so a stored 64
  // means an image 32 pixels high.
  l.height = biHeight / 2;
  l.planes = ReadU16(h + 12);
  l.bitCount = ReadU16(h + 14);
  l.compression = ReadU32(h + 16);
  const std::uint32_t clrUsed = ReadU32(h + 32);
  // An explicit count wins over the bit depth. With a count of 0, a 4-bit image gets 16 entries
  // and an 8-bit one 256; other depths get none from this step.
  if (clrUsed != 0) {
    l.colourTableEntries = clrUsed;
  } else if (l.bitCount == 1 || l.bitCount == 4 || l.bitCount == 8) {
    l.colourTableEntries = std::uint64_t{1} << l.bitCount;
  }
  l.headerSize = kBitmapInfoHeaderSize + 4 * l.colourTableEntries;

  // Width < 2^31, bits and planes < 2^16: the bit count of a row fits in 64 bits.
  l.colourRowSize = RowSize(static_cast<std::uint64_t>(l.width) * l.bitCount * l.planes);
  l.maskRowSize = RowSize(static_cast<std::uint64_t>(l.width));
  const auto colourLength = Multiply(static_cast<std::uint64_t>(l.height), l.colourRowSize);
  const auto maskRows = Multiply(entryHeight, l.colourRowSize);
  const auto maskLength = Multiply(static_cast<std::uint64_t>(l.height), l.maskRowSize);
  // A product that overflowed cannot describe data inside a real block, so the layout is given up
  // before any offset is built from it.
  if (!colourLength || !maskRows || !maskLength) return std::nullopt;
  l.colourOffset = l.headerSize;
  l.colourLength = *colourLength;
  if (__builtin_add_overflow(l.headerSize, *maskRows, &l.maskOffset)) return std::nullopt;
  l.maskLength = *maskLength;

  const std::uint64_t size = block.size();
  // Both ranges must lie inside the block, so a caller holding a layout can slice the colour and
  // mask rows from that block without checking again.
  if (!Fits(l.colourOffset, l.colourLength, size) || !Fits(l.maskOffset, l.maskLength, size)) {
    return std::nullopt;
  }
  return l;
}

namespace {

constexpr std::size_t kCubeLevels = 5;  // 0, 51, 102, 153, 204: the cube stops short of 255

constexpr std::array<std::uint8_t, 16 * 4> kSixteenColours = {
    0x00, 0x00, 0x00, 0, 0x00, 0x80, 0x00, 0, 0x80, 0x80, 0x00, 0, 0x00, 0x00, 0x80, 0,
    0x80, 0x00, 0x80, 0, 0x00, 0x80, 0x80, 0, 0x80, 0x00, 0x00, 0, 0xC0, 0xC0, 0xC0, 0,
    0x80, 0x80, 0x80, 0, 0xFF, 0x00, 0x00, 0, 0x00, 0xFF, 0x00, 0, 0xFF, 0xFF, 0x00, 0,
    0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0xFF, 0, 0x00, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0,
};

// Builds the table from the 16 standard colours and a 5 x 5 x 5 colour cube. That fills 16 + 125 =
// 141 entries, or 564 bytes; the remaining 115 entries stay zero, which is black.
constexpr std::array<std::uint8_t, 256 * 4> MakeTwoHundredFiftySixColours() {
  std::array<std::uint8_t, 256 * 4> table{};
  for (std::size_t i = 0; i < kSixteenColours.size(); ++i) table[i] = kSixteenColours[i];
  std::size_t at = kSixteenColours.size();
  for (std::size_t red = 0; red < kCubeLevels; ++red) {
    for (std::size_t green = 0; green < kCubeLevels; ++green) {
      for (std::size_t blue = 0; blue < kCubeLevels; ++blue) {
        // Entries are stored as blue, green, red and a zero byte, the order of bitmap colour
        // tables. Red step 1, green 0 and blue 2 give 102, 0, 51, 0.
        table[at++] = static_cast<std::uint8_t>(blue * 51);
        table[at++] = static_cast<std::uint8_t>(green * 51);
        table[at++] = static_cast<std::uint8_t>(red * 51);
        table[at++] = 0;
      }
    }
  }
  return table;
}

constexpr std::array<std::uint8_t, 2 * 4> kTwoColours = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
constexpr auto kTwoHundredFiftySixColours = MakeTwoHundredFiftySixColours();

}  // namespace

// The spans point at constants that live as long as the program, so callers may keep them. A depth
// without a standard table gives an empty span.
std::span<const std::uint8_t> StandardColourTable(int bitCount) {
  switch (bitCount) {
    case 1: return kTwoColours;
    case 4: return kSixteenColours;
    case 8: return kTwoHundredFiftySixColours;
    default: return {};
  }
}

}  // namespace quenby::icons
