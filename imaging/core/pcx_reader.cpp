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

// The scan lines, each plane of a row after the other, as one stream of
// bytes (encoders let runs cross the end of a line). A byte with both top
// bits set repeats the next byte up to 63 times.
class ScanLineStream {
 public:
  ScanLineStream(ByteReader reader, bool runLength) : reader_(reader), runLength_(runLength) {}

  // The next `size` bytes into `out`, or only checked that the file holds
  // them when `out` is null.
  void Read(std::uint8_t* out, std::uint64_t size) {
    while (size > 0) {
      if (left_ == 0) NextRun();
      const std::uint64_t count = std::min(left_, size);
      if (out != nullptr) {
        if (literal_.empty()) {
          out = std::fill_n(out, count, value_);
        } else {
          out = std::copy_n(literal_.begin(), count, out);
          literal_ = literal_.subspan(count);
        }
      } else if (!literal_.empty()) {
        literal_ = literal_.subspan(count);
      }
      left_ -= count;
      size -= count;
    }
  }

 private:
  void NextRun() {
    if (!runLength_) {
      // Unencoded: the rest of the file is one literal run.
      literal_ = reader_.Take(reader_.Remaining());
      left_ = literal_.size();
      if (left_ == 0) FailTruncated();
      return;
    }
    value_ = reader_.U8();
    left_ = 1;
    if ((value_ & 0xC0) == 0xC0) {
      left_ = value_ & 0x3Fu;
      value_ = reader_.U8();
    }
  }

  ByteReader reader_;
  bool runLength_;
  std::uint8_t value_ = 0;
  std::span<const std::uint8_t> literal_;
  std::uint64_t left_ = 0;
};

}  // namespace

AlphaPixels ReadPcx(std::span<const std::uint8_t> bytes, std::int32_t maxSide) {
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
    // Two bytes give at most 63.
    RequireRunLengthData(size, reader.Remaining(), 63, 2);
  } else {
    RequireBytes(size, reader.Remaining());
  }
  // The picture is allocated only once the file is known to hold all of it.
  ScanLineStream(reader, encoding == 1).Read(nullptr, size);
  Canvas canvas(width, height, RowOrder::TopDown, maxSide);
  ScanLineStream stream(reader, encoding == 1);
  std::vector<std::uint8_t> line(lineBytes);
  const Palette palette = indexed8     ? EndPalette(bytes)
                          : trueColour ? Palette()
                                       : HeaderPalette(header, 1 << (bits * planes));

  for (std::int32_t y = 0; y < canvas.Height(); ++y) {
    stream.Read(line.data(), lineBytes);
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
