// PBM, PGM and PPM, plain (ASCII) and raw (binary). Only the first picture of
// a file is read.
#include <cctype>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

bool IsSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

class TokenReader {
 public:
  explicit TokenReader(ByteReader& reader) : reader_(reader) {}

  void SkipSpaceAndComments() {
    while (reader_.Remaining() > 0) {
      const std::uint8_t c = reader_.All()[reader_.Position()];
      if (c == '#') {
        while (reader_.Remaining() > 0 && reader_.U8() != '\n') {
        }
      } else if (IsSpace(c)) {
        reader_.Skip(1);
      } else {
        return;
      }
    }
  }

  // A decimal number; numbers beyond `limit` are refused as damage.
  std::uint32_t Number(std::uint32_t limit) {
    SkipSpaceAndComments();
    if (reader_.Remaining() == 0) FailTruncated();
    std::uint32_t value = 0;
    bool any = false;
    while (reader_.Remaining() > 0 && std::isdigit(reader_.All()[reader_.Position()])) {
      value = value * 10 + (reader_.U8() - '0');
      if (value > limit) Fail("the header holds a number out of range");
      any = true;
    }
    if (!any) Fail("the header is damaged");
    return value;
  }

  // Plain PBM writes its bits as single digits, with or without spaces.
  std::uint32_t Bit() {
    SkipSpaceAndComments();
    const std::uint8_t c = reader_.U8();
    if (c != '0' && c != '1') Fail("the picture data is damaged");
    return c - '0';
  }

 private:
  ByteReader& reader_;
};

enum class Kind { Bitmap, Greymap, Pixmap };

}  // namespace

AlphaPixels ReadNetpbm(std::span<const std::uint8_t> bytes, std::int32_t maxSide) {
  ByteReader reader(bytes);
  if (reader.U8() != 'P') Fail("the header is damaged");
  const std::uint8_t type = reader.U8();
  if (type < '1' || type > '6') Fail("the header is damaged");
  const bool raw = type >= '4';
  const Kind kind = static_cast<Kind>((type - '1') % 3);
  TokenReader tokens(reader);
  const std::uint32_t width = tokens.Number(kMaxPictureSide + 1u);
  const std::uint32_t height = tokens.Number(kMaxPictureSide + 1u);
  const std::uint32_t maxValue = kind == Kind::Bitmap ? 1 : tokens.Number(65535);
  if (maxValue == 0) Fail("the header is damaged");
  CheckPictureSize(width, height);
  const int channels = kind == Kind::Pixmap ? 3 : 1;
  const std::uint32_t sampleBytes = maxValue > 255 ? 2 : 1;

  if (raw) {
    // Exactly one whitespace byte ends the header of a raw file.
    if (!IsSpace(reader.U8())) Fail("the header is damaged");
    const std::uint64_t rowBytes =
        kind == Kind::Bitmap ? (width + 7) / 8 : std::uint64_t{width} * channels * sampleBytes;
    RequireBytes(rowBytes * height, reader.Remaining());
  } else {
    // Every sample of a plain file takes at least one character.
    RequireBytes(std::uint64_t{width} * height * channels, reader.Remaining());
  }
  Canvas canvas(width, height, RowOrder::TopDown, maxSide);

  auto sample = [&]() -> std::uint8_t {
    const std::uint32_t value = raw ? (sampleBytes == 2 ? reader.U16Be() : reader.U8()) : tokens.Number(65535);
    return ScaleToByte(value, maxValue);
  };
  for (std::uint32_t y = 0; y < height; ++y) {
    if (kind == Kind::Bitmap) {
      // 1 is black in PBM. Raw rows are padded to whole bytes.
      std::span<const std::uint8_t> row = raw ? reader.Take((width + 7) / 8) : std::span<const std::uint8_t>{};
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t bit = raw ? (row[x / 8] >> (7 - x % 8)) & 1u : tokens.Bit();
        canvas.Set(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), Grey(bit ? 0 : 255));
      }
      continue;
    }
    for (std::uint32_t x = 0; x < width; ++x) {
      Colour colour;
      if (kind == Kind::Greymap) {
        colour = Grey(sample());
      } else {
        colour.red = sample();
        colour.green = sample();
        colour.blue = sample();
      }
      canvas.Set(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), colour);
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
