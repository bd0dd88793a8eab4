#pragma once
// Builds .ico files byte by byte, so tests can say exactly what a file holds,
// hostile fields included.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "icons/core/ico_format.h"

namespace quenby::testing {

using Bytes = std::vector<std::uint8_t>;

// An image block: BITMAPINFOHEADER with the given fields, then `extra` bytes
// of pattern data (colour table and rows as the test needs them).
Bytes BitmapBlock(std::int32_t width, std::int32_t biHeight, std::uint16_t bitCount, std::size_t extra,
                  std::uint32_t clrUsed = 0);
Bytes PngBlock(std::size_t size);

struct IcoImage {
  icons::IconDirEntry entry;  // dwBytesInRes and dwImageOffset are filled from the block when 0
  Bytes block;
};

// A whole file: header, entries, blocks back to back in entry order (entries
// with a non-zero offset keep it; their blocks are placed there).
Bytes IcoFile(const std::vector<IcoImage>& images, std::int16_t count = -1, std::uint16_t type = 1);

Bytes ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace quenby::testing
