// libFuzzer target: any bytes as a .ico file, each image block taken as far as
// the bytes reach and checked before the system would see it. The check must
// never read outside a block (each is copied to a buffer of its own size, so
// the sanitizers see its end), and for every block it passes, every byte that
// the system's icon functions read from it (header, colour table, colour rows,
// mask rows) lies inside the block, and our own layout of it agrees.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "icons/core/ico_format.h"
#include "icons/core/image_check.h"

namespace {

using quenby::icons::ImageFault;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// How far into the block the system reads: header, table, colour and mask
// rows, computed from the header alone as the system computes it.
std::uint64_t SystemReadLength(const std::vector<std::uint8_t>& block) {
  const std::uint8_t* h = block.data();
  const std::uint64_t width = quenby::icons::ReadU32(h + 4);
  const std::uint64_t height = quenby::icons::ReadU32(h + 8) / 2;
  const std::uint64_t bits = quenby::icons::ReadU16(h + 14);
  const std::uint64_t used = quenby::icons::ReadU32(h + 32);
  const std::uint64_t table = used != 0 ? used : bits <= 8 ? std::uint64_t{1} << bits : 0;
  return quenby::icons::kBitmapInfoHeaderSize + 4 * table + height * quenby::icons::RowSize(width * bits) +
         height * quenby::icons::RowSize(width);
}

void CheckBlock(std::vector<std::uint8_t> block, const quenby::icons::IconDirEntry& entry) {
  const ImageFault fault = quenby::icons::CheckImage(block, entry);
  if (fault != ImageFault::None) return;
  if (quenby::icons::IsPngBlock(block)) {
    Check(block.size() >= 33);
  } else {
    Check(SystemReadLength(block) <= block.size());
    // Our own bitmap path reads the rows where its layout puts them.
    if (entry.bHeight != 0) {
      const auto layout = quenby::icons::ReadImageLayout(block, entry.bHeight);
      Check(layout.has_value());
      Check(layout->planes == 1 && layout->compression == 0 && layout->width > 0 && layout->height == entry.bHeight);
    }
  }
  // Bytes after a sound image change nothing.
  block.resize(block.size() + 16);
  Check(quenby::icons::CheckImage(block, entry) == ImageFault::None);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  if (size < quenby::icons::kIconDirSize) return 0;
  const quenby::icons::IconDir dir = quenby::icons::ReadIconDir(data);
  for (std::size_t i = 0; i < static_cast<std::uint16_t>(dir.idCount); ++i) {
    const std::size_t at = quenby::icons::kIconDirSize + i * quenby::icons::kIconDirEntrySize;
    if (at + quenby::icons::kIconDirEntrySize > size) break;
    const quenby::icons::IconDirEntry entry = quenby::icons::ReadIconDirEntry(data + at);
    if (entry.dwImageOffset >= size) continue;
    const std::size_t length = std::min<std::size_t>(entry.dwBytesInRes, size - entry.dwImageOffset);
    const auto start = file.begin() + entry.dwImageOffset;
    CheckBlock(std::vector<std::uint8_t>(start, start + static_cast<std::ptrdiff_t>(length)), entry);
  }
  return 0;
}
