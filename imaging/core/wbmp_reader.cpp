// Wireless bitmap, type 0: one bit a pixel, 1 is white, rows padded to bytes.
#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

// Seven bits a byte, high bit set on every byte but the last.
std::uint32_t MultiByteInteger(ByteReader& reader) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint8_t byte = reader.U8();
    value = (value << 7) | (byte & 0x7Fu);
    if (!(byte & 0x80)) return value;
  }
  Fail("the header is damaged");
}

}  // namespace

AlphaPixels ReadWbmp(std::span<const std::uint8_t> bytes, std::int32_t maxSide) {
  ByteReader reader(bytes);
  if (MultiByteInteger(reader) != 0) Fail("the WBMP type is not supported");
  if (reader.U8() != 0) Fail("the header is damaged");
  const std::uint32_t width = MultiByteInteger(reader);
  const std::uint32_t height = MultiByteInteger(reader);
  CheckPictureSize(width, height);
  const std::uint64_t rowBytes = (std::uint64_t{width} + 7) / 8;
  RequireBytes(rowBytes * height, reader.Remaining());
  Canvas canvas(width, height, RowOrder::TopDown, maxSide);
  for (std::int32_t y = 0; y < canvas.Height(); ++y) {
    const auto row = reader.Take(rowBytes);
    for (std::int32_t x = 0; x < canvas.Width(); ++x) {
      canvas.Set(x, y, Grey((row[x / 8] >> (7 - x % 8)) & 1u ? 255 : 0));
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
