// Windows and OS/2 bitmaps: 1, 4 and 8 bits with a colour table, 16 and 32
// bits with or without bit-field masks, 24 bits, RLE8 and RLE4, bottom-up or
// top-down.
#include <algorithm>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

struct BmpInfo {
  std::uint32_t pixelOffset = 0;
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  // The number of rows without the header's sign, which topDown keeps.
  std::int64_t height = 0;
  bool topDown = false;
  std::uint16_t bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t imageSize = 0;
  std::uint32_t coloursUsed = 0;
  std::uint32_t masks[4] = {};  // red, green, blue, alpha
};

// Leaves the reader just behind the header and any masks, where the colour table starts;
// ReadColourTable relies on that position.
BmpInfo ReadInfo(ByteReader& reader) {
  BmpInfo info;
  if (reader.U16Le() != 0x4D42) Fail("the header is damaged");  // "BM"
  reader.Skip(8);
  info.pixelOffset = reader.U32Le();
  info.headerSize = reader.U32Le();
  if (info.headerSize == 12) {  // OS/2 1.x core header
    info.width = reader.U16Le();
    info.height = reader.U16Le();
    reader.Skip(2);
    info.bits = reader.U16Le();
    return info;
  }
  if (info.headerSize < 40) Fail("the header is damaged");
  // The size field has already been read and counts as part of the header, hence the 4 bytes back.
  const std::size_t headerStart = reader.Position() - 4;
  info.width = static_cast<std::int32_t>(reader.U32Le());
  const auto height = static_cast<std::int32_t>(reader.U32Le());
  info.topDown = height < 0;
  // Widened before the sign changes, because the lowest 32-bit value has no positive 32-bit
  // counterpart.
  info.height = info.topDown ? -std::int64_t{height} : height;
  reader.Skip(2);
  info.bits = reader.U16Le();
  info.compression = reader.U32Le();
  info.imageSize = reader.U32Le();
  reader.Skip(8);
  info.coloursUsed = reader.U32Le();
  // Only 36 bytes of the header have been consumed here; the masks start at byte 40.
  reader.Seek(headerStart + 40);
  if (info.compression == kBitFields || info.compression == kAlphaBitFields) {
    // The masks follow a 40-byte header and are its fields in the longer ones.
    const int count = info.headerSize >= 56 || info.compression == kAlphaBitFields ? 4 : 3;
    // With three masks read, the alpha mask stays zero.
    for (int i = 0; i < count; ++i) info.masks[i] = reader.U32Le();
  }
  // Goes to whichever end lies further on: a 40-byte header with three masks ends at byte 52,
  // while a 124-byte header ends at 124 although its masks stop at 56.
  reader.Seek(headerStart + std::max<std::uint32_t>(info.headerSize, reader.Position() - headerStart));
  return info;
}

Palette ReadColourTable(ByteReader& reader, const BmpInfo& info) {
  Palette palette;
  if (info.bits > 8) return palette;
  const std::uint32_t entryBytes = info.headerSize == 12 ? 3 : 4;
  // A count of zero stands for the full table, 256 entries at 8 bits; a larger count than the
  // depth can index is cut to that.
  std::uint32_t count = info.coloursUsed == 0 ? 1u << info.bits : std::min(info.coloursUsed, 1u << info.bits);
  // Some writers leave the table shorter than its count; take what lies before the pixels.
  if (info.pixelOffset > reader.Position())
    count = std::min<std::uint32_t>(count, (info.pixelOffset - reader.Position()) / entryBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto entry = reader.Take(entryBytes);
    // Entries are stored blue, green, red. A fourth byte, where there is one, is not used as
    // alpha, so table colours are opaque.
    palette.Add({entry[0], entry[1], entry[2], 255});
  }
  return palette;
}

// Run-length data: indexes into the colour table; pixels the data skips stay transparent.
void DecodeRunLength(std::span<const std::uint8_t> data, const BmpInfo& info, const Palette& palette, Canvas& canvas) {
  ByteReader reader(data);
  const bool four = info.compression == kRle4;
  std::int64_t x = 0, row = 0;  // row counts from the bottom
  // Pixels outside the canvas are dropped but still move x on, so a run that is too long neither
  // writes out of bounds nor wraps into the next row.
  auto put = [&](std::uint32_t index) {
    if (x < canvas.Width() && row < canvas.Height()) {
      canvas.Set(static_cast<std::int32_t>(x), static_cast<std::int32_t>(canvas.Height() - 1 - row), palette.At(index));
    }
    ++x;
  };
  // Data that runs out between two codes ends the picture without an error.
  while (row < canvas.Height() && reader.Remaining() > 0) {
    const std::uint8_t count = reader.U8();
    const std::uint8_t value = reader.U8();
    if (count > 0) {
      // In RLE4 the two halves of the byte alternate, high half first: count 3 with value 0x12
      // gives the indexes 1, 2, 1.
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0x0Fu : value >> 4) : value);
    } else if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // move right and up
      x += reader.U8();
      row += reader.U8();
    } else {  // literal run, padded to a whole number of 16-bit words
      // Five 4-bit pixels need 3 bytes and one of padding, so 4 are taken; without the padding the
      // next code would be read from the wrong place.
      const std::size_t bytes = four ? (value + 1u) / 2u : value;
      const auto literal = reader.Take(bytes + bytes % 2);
      for (int i = 0; i < value; ++i) put(four ? (i % 2 ? literal[i / 2] & 0x0Fu : literal[i / 2] >> 4) : literal[i]);
    }
  }
}

void DecodeRows(ByteReader& reader, const BmpInfo& info, const Palette& palette, Canvas& canvas) {
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 4 words or
  // 16 bytes.
  const std::size_t rowBytes = static_cast<std::size_t>((info.width * info.bits + 31) / 32 * 4);
  BitField fields[4];
  if (info.compression == kRgb && info.bits == 16) {
    // Without masks, 16-bit pixels hold five bits each of red, green and blue, with the top bit
    // unused.
    fields[0] = BitField(0x7C00), fields[1] = BitField(0x03E0), fields[2] = BitField(0x001F);
  } else if (info.compression != kRgb) {
    for (int i = 0; i < 4; ++i) fields[i] = BitField(info.masks[i]);
  }
  // A 32-bit picture without an alpha mask holds alpha only if some byte says so.
  bool alphaBytes = false;
  for (std::int32_t y = 0; y < canvas.Height(); ++y) {
    const auto row = reader.Take(rowBytes);
    const std::int32_t top = info.topDown ? y : canvas.Height() - 1 - y;
    for (std::int32_t x = 0; x < canvas.Width(); ++x) {
      Colour c;
      if (info.bits <= 8) {
        const int perByte = 8 / info.bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const int shift = 8 - info.bits * (x % perByte + 1);
        c = palette.At((row[x / perByte] >> shift) & ((1u << info.bits) - 1u));
      } else if (info.bits == 24 || (info.bits == 32 && info.compression == kRgb)) {
        const std::uint8_t* p = &row[static_cast<std::size_t>(x) * (info.bits / 8)];
        c = {p[0], p[1], p[2], info.bits == 32 ? p[3] : std::uint8_t{255}};
        alphaBytes = alphaBytes || (info.bits == 32 && p[3] != 0);
      } else {
        const std::uint8_t* p = &row[static_cast<std::size_t>(x) * (info.bits / 8)];
        const std::uint32_t v =
            info.bits == 16 ? p[0] | (p[1] << 8) : p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
        // The masks are kept red first while a Colour starts with blue, so the indexes run
        // backwards.
        c = {fields[2].Extract(v), fields[1].Extract(v), fields[0].Extract(v),
             fields[3].Present() ? fields[3].Extract(v) : std::uint8_t{255}};
      }
      canvas.Set(x, top, c);
    }
  }
  // Whether the fourth byte is alpha or mere filler is known only after the last row, so the
  // pixels are first stored with alpha 0 and made opaque here.
  if (info.bits == 32 && info.compression == kRgb && !alphaBytes) {
    for (std::int32_t y = 0; y < canvas.Height(); ++y) {
      for (std::int32_t x = 0; x < canvas.Width(); ++x) canvas.SetAlpha(x, y, 255);
    }
  }
}

}  // namespace

// Checks depth, compression and size, and compares the data's length with what the header claims,
// before the canvas is made and decoding starts.
AlphaPixels ReadBmp(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  const BmpInfo info = ReadInfo(reader);
  const bool runLength = info.compression == kRle8 || info.compression == kRle4;
  const bool bitFields = info.compression == kBitFields || info.compression == kAlphaBitFields;
  const bool bitsOk =
      info.bits == 1 || info.bits == 4 || info.bits == 8 || info.bits == 16 || info.bits == 24 || info.bits == 32;
  // Must come before any use of the depth: ReadColourTable shifts by it and DecodeRows divides by
  // it, so 0 may not get through.
  if (!bitsOk) Fail("the bitmap's colour depth is not supported");
  if ((info.compression == kRle8 && info.bits != 8) || (info.compression == kRle4 && info.bits != 4) ||
      (bitFields && info.bits != 16 && info.bits != 32) || (info.compression != kRgb && !runLength && !bitFields)) {
    Fail("the bitmap's compression is not supported");
  }
  // DecodeRunLength counts its rows from the bottom and does not look at topDown.
  if (runLength && info.topDown) Fail("the header is damaged");
  CheckPictureSize(info.width, info.height);
  const Palette palette = ReadColourTable(reader, info);
  // Taking a subspan that starts beyond the end is undefined, so the offset is checked first.
  if (info.pixelOffset > bytes.size()) FailTruncated();
  const auto data = bytes.subspan(info.pixelOffset);
  const std::uint64_t pixels =
      static_cast<std::uint64_t>(std::max<std::int64_t>(info.width, 0)) * static_cast<std::uint64_t>(info.height);
  if (runLength) {
    // Two bytes repeat a pixel up to 255 times.
    RequireRunLengthData(pixels, data.size(), 255, 2);
  } else {
    // The same row size as in DecodeRows, padding included, so that each row it takes has been
    // accounted for.
    RequireBytes(static_cast<std::uint64_t>((std::max<std::int64_t>(info.width, 0) * info.bits + 31) / 32 * 4) *
                     static_cast<std::uint64_t>(info.height),
                 data.size());
  }
  Canvas canvas(info.width, info.height);
  if (runLength) {
    DecodeRunLength(data, info, palette, canvas);
  } else {
    ByteReader rows(data);
    DecodeRows(rows, info, palette, canvas);
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
