// ZSoft PCX: 1, 2 and 4 bits in one plane or 1 bit in up to four planes
// (header palette), 8 bits with the palette at the end of the file (or grey
// without one), 24 bits as three planes and 32 as four; run-length encoded or
// not.
#include <algorithm>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kEndPaletteSize = 769;  // 0x0C and 256 RGB triples

Palette HeaderPalette(std::span<const std::uint8_t> header, int colours) {
  Palette palette;
  const auto entries = header.subspan(16, 48);
  // Many writers leave the two entries of a one-bit picture alike (all zero):
  // it is then black for 0 and white for 1.
  if (colours == 2 && std::equal(entries.begin(), entries.begin() + 3, entries.begin() + 3)) {
    palette.Add(Grey(0));
    palette.Add(Grey(255));
    return palette;
  }
  for (int i = 0; i < colours; ++i) palette.Add({entries[3 * i + 2], entries[3 * i + 1], entries[3 * i], 255});
  return palette;
}

Palette EndPalette(std::span<const std::uint8_t> bytes) {
  Palette palette;
  if (bytes.size() < kHeaderSize + kEndPaletteSize || bytes[bytes.size() - kEndPaletteSize] != 0x0C) {
    for (int i = 0; i < 256; ++i) palette.Add(Grey(static_cast<std::uint8_t>(i)));
    return palette;
  }
  const auto entries = bytes.subspan(bytes.size() - kEndPaletteSize + 1);
  for (int i = 0; i < 256; ++i) palette.Add({entries[3 * i + 2], entries[3 * i + 1], entries[3 * i], 255});
  return palette;
}

// The scan lines, each plane of a row after the other, decoded as one stream
// (encoders let runs cross the end of a line).
std::vector<std::uint8_t> DecodeScanLines(ByteReader& reader, std::uint64_t size, bool runLength) {
  if (!runLength) {
    const auto raw = reader.Take(size);
    return {raw.begin(), raw.end()};
  }
  std::vector<std::uint8_t> lines;
  lines.reserve(size);
  while (lines.size() < size) {
    std::uint8_t value = reader.U8();
    std::size_t count = 1;
    if ((value & 0xC0) == 0xC0) {
      count = value & 0x3Fu;
      value = reader.U8();
    }
    lines.insert(lines.end(), std::min<std::uint64_t>(count, size - lines.size()), value);
  }
  return lines;
}

}  // namespace

AlphaPixels ReadPcx(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  const auto header = reader.Take(kHeaderSize);
  ByteReader fields(header);
  if (fields.U8() != 0x0A) Fail("the header is damaged");
  fields.Skip(1);  // version
  const std::uint8_t encoding = fields.U8();
  const std::uint8_t bits = fields.U8();
  const std::uint16_t xMin = fields.U16Le(), yMin = fields.U16Le(), xMax = fields.U16Le(), yMax = fields.U16Le();
  fields.Seek(65);
  const std::uint8_t planes = fields.U8();
  const std::uint16_t bytesPerLine = fields.U16Le();
  if (encoding > 1 || xMax < xMin || yMax < yMin) Fail("the header is damaged");
  const std::int64_t width = xMax - xMin + 1, height = yMax - yMin + 1;

  const bool planar1Bit = bits == 1 && planes >= 1 && planes <= 4;
  const bool packed = (bits == 2 || bits == 4) && planes == 1;
  const bool indexed8 = bits == 8 && planes == 1;
  const bool trueColour = bits == 8 && (planes == 3 || planes == 4);
  if (!planar1Bit && !packed && !indexed8 && !trueColour) Fail("the PCX colour depth is not supported");
  if (std::uint64_t{bytesPerLine} * 8 < static_cast<std::uint64_t>(width) * bits) Fail("the header is damaged");

  CheckPictureSize(width, height);
  const std::uint64_t lineBytes = std::uint64_t{bytesPerLine} * planes;
  const std::uint64_t size = lineBytes * static_cast<std::uint64_t>(height);
  if (encoding == 1) {
    RequireRunLengthData(size, reader.Remaining());
  } else {
    RequireBytes(size, reader.Remaining());
  }
  Canvas canvas(width, height);
  const std::vector<std::uint8_t> lines = DecodeScanLines(reader, size, encoding == 1);
  const Palette palette = indexed8     ? EndPalette(bytes)
                          : trueColour ? Palette()
                                       : HeaderPalette(header, 1 << (bits * planes));

  for (std::int32_t y = 0; y < canvas.Height(); ++y) {
    const std::uint8_t* line = lines.data() + lineBytes * static_cast<std::uint64_t>(y);
    for (std::int32_t x = 0; x < canvas.Width(); ++x) {
      Colour colour;
      if (trueColour) {
        colour = {line[2 * bytesPerLine + x], line[bytesPerLine + x], line[x],
                  planes == 4 ? line[3 * bytesPerLine + x] : std::uint8_t{255}};
      } else if (indexed8) {
        colour = palette.At(line[x]);
      } else if (packed) {
        const int perByte = 8 / bits;
        const int shift = 8 - bits * (x % perByte + 1);
        colour = palette.At((line[x / perByte] >> shift) & ((1u << bits) - 1u));
      } else {
        std::uint32_t index = 0;
        for (int p = 0; p < planes; ++p) index |= ((line[p * bytesPerLine + x / 8] >> (7 - x % 8)) & 1u) << p;
        colour = palette.At(index);
      }
      canvas.Set(x, y, colour);
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
