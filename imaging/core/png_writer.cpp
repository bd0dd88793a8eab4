/*
 * Builds a PNG in memory. ScanLines turns the bottom-up BGRA rows into top-down RGBA lines,
 * StoredZlib wraps them as an uncompressed zlib stream, and PutChunk frames each part with its
 * length and CRC. EncodePng writes the signature first, then header, data and end chunks in the
 * order the format requires.
 */
#include "imaging/core/png_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quenby::imaging {
namespace {

// A stored deflate block gives its length in 16 bits, so longer data has to be split.
constexpr std::size_t kStoredBlockMost = 65535;

std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = MakeCrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers type and data but not the length, so the start is taken after the length is
  // written.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// The scan lines top-down, each behind filter type 0 (none), colour as RGBA.
std::vector<std::uint8_t> ScanLines(const ConstPixelView& picture) {
  std::vector<std::uint8_t> lines;
  lines.reserve((picture.BytesPerScanLine() + 1) * static_cast<std::size_t>(picture.height));
  for (std::int32_t r = picture.height - 1; r >= 0; --r) {
    lines.push_back(0);
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.Pixel(x, r);
      lines.insert(lines.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  return lines;
}

// A zlib stream of stored deflate blocks, with its Adler-32 check.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& data) {
  // Read as one big-endian number, the two header bytes must be a multiple of 31: 0x7801 is 30721,
  // or 31 x 991.
  std::vector<std::uint8_t> out = {0x78, 0x01};
  std::size_t at = 0;
  // Runs at least once, so that empty data still yields the final block a deflate stream needs.
  // 70000 bytes become a block of 65535 and a last one of 4465.
  do {
    const std::size_t size = std::min(kStoredBlockMost, data.size() - at);
    const bool last = at + size == data.size();
    // Bit 0 marks the last block and the two type bits above it are 0 for stored; padding fills
    // the byte, so the length that follows is byte-aligned.
    out.push_back(last ? 1 : 0);
    out.insert(out.end(), {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(~size), std::uint8_t(~size >> 8)});
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < data.size());
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  // The checksum goes high byte first, unlike the block lengths above.
  PutBe32(out, b << 16 | a);
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const ConstPixelView& picture) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBe32(header, static_cast<std::uint32_t>(picture.width));
  PutBe32(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, not interlaced
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(ScanLines(picture)));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace quenby::imaging
