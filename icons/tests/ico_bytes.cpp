/*
 * Composes image blocks and whole icon files in memory and moves byte vectors to and from disk.
 * IcoFile joins blocks made by BitmapBlock, PngBlock or the test itself, and writes the fields it
 * is given without judging them.
 */
#include "icons/tests/ico_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quenby::testing {

Bytes BitmapBlock(std::int32_t width, std::int32_t biHeight, std::uint16_t bitCount, std::size_t extra,
                  std::uint32_t clrUsed) {
  Bytes block(icons::kBitmapInfoHeaderSize + extra);
  icons::WriteU32(block.data(), 40);
  icons::WriteU32(block.data() + 4, static_cast<std::uint32_t>(width));
  icons::WriteU32(block.data() + 8, static_cast<std::uint32_t>(biHeight));
  icons::WriteU16(block.data() + 12, 1);
  icons::WriteU16(block.data() + 14, bitCount);
  icons::WriteU32(block.data() + 32, clrUsed);
  for (std::size_t i = 0; i < extra; ++i) {
    // The pattern runs 1, 8, 15 and so on, wrapping at 256, so shifted bytes show up in
    // comparisons.
    block[icons::kBitmapInfoHeaderSize + i] = static_cast<std::uint8_t>(i * 7 + 1);
  }
  return block;
}

// Only the eight signature bytes are PNG; the rest is the low byte of each index. A size below 8
// still gives 8 bytes.
Bytes PngBlock(std::size_t size) {
  Bytes block = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (std::size_t i = block.size(); i < size; ++i) block.push_back(static_cast<std::uint8_t>(i));
  return block;
}

Bytes IcoFile(const std::vector<IcoImage>& images, std::int16_t count, std::uint16_t type) {
  Bytes file(icons::kIconDirSize + images.size() * icons::kIconDirEntrySize);
  icons::WriteIconDir({0, type, count >= 0 ? count : static_cast<std::int16_t>(images.size())}, file.data());
  for (std::size_t i = 0; i < images.size(); ++i) {
    icons::IconDirEntry e = images[i].entry;
    if (e.dwBytesInRes == 0) e.dwBytesInRes = static_cast<std::uint32_t>(images[i].block.size());
    // A zero offset means the current end of the file: with one image the block starts at 6 + 16 =
    // 22, and a 296-byte block grows the file to 318.
    if (e.dwImageOffset == 0) e.dwImageOffset = static_cast<std::uint32_t>(file.size());
    // The file only ever grows, so a block placed at a low offset does not cut off one already
    // written further on.
    if (file.size() < e.dwImageOffset + images[i].block.size()) {
      file.resize(e.dwImageOffset + images[i].block.size());
    }
    std::copy(images[i].block.begin(), images[i].block.end(), file.begin() + e.dwImageOffset);
    icons::WriteIconDirEntry(e, file.data() + icons::kIconDirSize + i * icons::kIconDirEntrySize);
  }
  return file;
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quenby::testing
