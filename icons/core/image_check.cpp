#include "icons/core/image_check.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace quenby::icons {
namespace {

constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::uint64_t kPngSignatureSize = 8;
constexpr std::uint32_t kIhdrLength = 13;
constexpr std::uint64_t kIhdrChunkSize = 4 + 4 + kIhdrLength + 4;  // length, type, data, CRC
constexpr std::uint64_t kMostTableColours = 256;

std::uint32_t ReadBigEndianU32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// A side as the entry gives it: its byte, where 0 stands for 256 or more and,
// in real icons, for any side of an image that is not square (the system's
// own logo of 194 x 313 pixels has 0 for both).
bool SideAgrees(std::uint8_t entrySide, std::int64_t side) { return entrySide == 0 || side == entrySide; }

bool SideInRange(std::int64_t side) { return side > 0 && side <= kLargestImageSide; }

// An entry's 0 agrees with anything: real icons leave these fields empty.
bool FieldAgrees(std::uint64_t entryValue, std::uint64_t value) { return entryValue == 0 || entryValue == value; }

// start + length <= size, without overflow; nothing when a product overflows.
bool Inside(std::optional<std::uint64_t> start, std::optional<std::uint64_t> length, std::uint64_t size) {
  return start && length && *start <= size && *length <= size - *start;
}

std::optional<std::uint64_t> Times(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

ImageFault CheckPng(std::span<const std::uint8_t> block, const IconDirEntry& entry) {
  if (block.size() < kPngSignatureSize + kIhdrChunkSize) return ImageFault::CutShort;
  const std::uint8_t* chunk = block.data() + kPngSignatureSize;
  static constexpr std::uint8_t kIhdrType[] = {'I', 'H', 'D', 'R'};
  if (ReadBigEndianU32(chunk) != kIhdrLength || !std::equal(std::begin(kIhdrType), std::end(kIhdrType), chunk + 4)) {
    return ImageFault::UnknownHeader;
  }
  const std::int64_t width = ReadBigEndianU32(chunk + 8);
  const std::int64_t height = ReadBigEndianU32(chunk + 12);
  if (!SideInRange(width) || !SideInRange(height)) return ImageFault::BadSize;
  if (!SideAgrees(entry.bWidth, width) || !SideAgrees(entry.bHeight, height)) return ImageFault::SizeDisagrees;
  return ImageFault::None;
}

ImageFault CheckBitmap(std::span<const std::uint8_t> block, const IconDirEntry& entry) {
  if (block.size() < kBitmapInfoHeaderSize) return ImageFault::CutShort;
  const std::uint8_t* h = block.data();
  if (ReadU32(h) != kBitmapInfoHeaderSize) return ImageFault::UnknownHeader;
  const std::int64_t width = static_cast<std::int32_t>(ReadU32(h + 4));
  const std::int64_t doubleHeight = static_cast<std::int32_t>(ReadU32(h + 8));
  if (!SideInRange(width) || doubleHeight % 2 != 0 || !SideInRange(doubleHeight / 2)) return ImageFault::BadSize;
  const std::int64_t height = doubleHeight / 2;
  if (!SideAgrees(entry.bWidth, width) || !SideAgrees(entry.bHeight, height)) return ImageFault::SizeDisagrees;

  const std::uint16_t planes = ReadU16(h + 12);
  const std::uint16_t bitCount = ReadU16(h + 14);
  if (planes != 1) return ImageFault::BadPlanes;
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return ImageFault::BadBitCount;
  }
  if (ReadU32(h + 16) != kUncompressed) return ImageFault::Compressed;
  const std::uint64_t colourUsed = ReadU32(h + 32);
  const std::uint64_t indexable = bitCount <= 8 ? std::uint64_t{1} << bitCount : kMostTableColours;
  if (colourUsed > indexable) return ImageFault::BadColourCount;
  const std::uint64_t tableColours = colourUsed != 0 ? colourUsed : bitCount <= 8 ? indexable : 0;
  // The entry's colour count is a byte: a table of 256 or more shows as 0 there.
  const std::uint64_t entryColours = tableColours < 256 ? tableColours : 0;
  if (!FieldAgrees(entry.wPlanes, planes) || !FieldAgrees(entry.wBitCount, bitCount) ||
      !FieldAgrees(entry.bColorCount, entryColours)) {
    return ImageFault::DepthDisagrees;
  }

  // Sides are at most kLargestImageSide here, so rows and lengths stay small;
  // the checked arithmetic keeps that true should the limit ever grow.
  const std::uint64_t rows = static_cast<std::uint64_t>(height);
  const std::uint64_t colourStart = kBitmapInfoHeaderSize + 4 * tableColours;
  const auto colourLength = Times(rows, RowSize(static_cast<std::uint64_t>(width) * bitCount));
  const std::uint64_t size = block.size();
  if (!Inside(colourStart, colourLength, size)) return ImageFault::ColoursOutside;
  const auto maskLength = Times(rows, RowSize(static_cast<std::uint64_t>(width)));
  if (!Inside(colourStart + *colourLength, maskLength, size)) return ImageFault::MaskOutside;
  return ImageFault::None;
}

}  // namespace

ImageFault CheckImage(std::span<const std::uint8_t> block, const IconDirEntry& entry) {
  return IsPngBlock(block) ? CheckPng(block, entry) : CheckBitmap(block, entry);
}

}  // namespace quenby::icons
