// Truevision Targa (also named .vda and .vst): colour-mapped, true-colour and
// greyscale pictures, uncompressed or run-length encoded, 8 to 32 bits, with
// the origin in any corner.
#include <algorithm>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

struct TargaHeader {
  std::uint8_t idLength;
  std::uint8_t colourMapType;
  std::uint8_t imageType;
  std::uint16_t mapFirst;
  std::uint16_t mapLength;
  std::uint8_t mapEntryBits;
  std::uint16_t width;
  std::uint16_t height;
  std::uint8_t pixelBits;
  std::uint8_t descriptor;
};

TargaHeader ReadHeader(ByteReader& reader) {
  TargaHeader h{};
  h.idLength = reader.U8();
  h.colourMapType = reader.U8();
  h.imageType = reader.U8();
  h.mapFirst = reader.U16Le();
  h.mapLength = reader.U16Le();
  h.mapEntryBits = reader.U8();
  reader.Skip(4);  // origin of the picture on the screen
  h.width = reader.U16Le();
  h.height = reader.U16Le();
  h.pixelBits = reader.U8();
  h.descriptor = reader.U8();
  return h;
}

// 15- and 16-bit Targa colours are five bits each of red, green and blue.
Colour FromPacked16(std::uint32_t value, bool attributeIsAlpha) {
  Colour c;
  c.blue = ScaleToByte(value & 31u, 31);
  c.green = ScaleToByte((value >> 5) & 31u, 31);
  c.red = ScaleToByte((value >> 10) & 31u, 31);
  c.alpha = attributeIsAlpha && !(value & 0x8000u) ? 0 : 255;
  return c;
}

// A true-colour value of `bytes` bytes in the file's order (blue first).
Colour FromTrueColour(std::span<const std::uint8_t> v, bool useAlpha) {
  if (v.size() == 2) return FromPacked16(v[0] | (v[1] << 8), useAlpha);
  return {v[0], v[1], v[2], v.size() == 4 && useAlpha ? v[3] : std::uint8_t{255}};
}

Palette ReadColourMap(ByteReader& reader, const TargaHeader& h) {
  Palette palette;
  if (h.colourMapType != 1) return palette;
  const std::size_t entryBytes = (h.mapEntryBits + 7u) / 8u;
  if (entryBytes < 2 || entryBytes > 4) Fail("the colour map has an unknown entry size");
  const bool alpha = entryBytes == 4 || (h.descriptor & 0x0F) != 0;
  for (std::uint32_t i = 0; i < h.mapLength; ++i) palette.Add(FromTrueColour(reader.Take(entryBytes), alpha));
  return palette;
}

// Walks the packets of `pixels` run-length pixels without decoding them:
// throws "truncated" when the file ends first.
void CheckRunLengthPackets(ByteReader reader, std::uint64_t pixels, std::size_t pixelBytes) {
  for (std::uint64_t index = 0; index < pixels;) {
    const std::uint8_t packet = reader.U8();
    const std::uint64_t count = std::min<std::uint64_t>((packet & 0x7Fu) + 1u, pixels - index);
    reader.Skip(packet & 0x80 ? pixelBytes : count * pixelBytes);
    index += count;
  }
}

}  // namespace

AlphaPixels ReadTarga(std::span<const std::uint8_t> bytes, std::int32_t maxSide) {
  ByteReader reader(bytes);
  const TargaHeader h = ReadHeader(reader);
  const bool runLength = h.imageType >= 9 && h.imageType <= 11;
  const int base = runLength ? h.imageType - 8 : h.imageType;
  if (base < 1 || base > 3) Fail("the Targa picture type is not supported");
  const bool mapped = base == 1, grey = base == 3;
  if (h.colourMapType > 1 || (mapped && h.colourMapType != 1)) Fail("the colour map is damaged");
  const std::size_t pixelBytes = (h.pixelBits + 7u) / 8u;
  const bool depthOk = mapped ? (h.pixelBits == 8 || h.pixelBits == 16)
                       : grey ? (h.pixelBits == 8 || h.pixelBits == 16)
                              : (h.pixelBits == 15 || h.pixelBits == 16 || h.pixelBits == 24 || h.pixelBits == 32);
  if (!depthOk) Fail("the Targa pixel depth is not supported");

  reader.Skip(h.idLength);
  const Palette palette = ReadColourMap(reader, h);
  CheckPictureSize(h.width, h.height);
  const std::uint64_t pixels = std::uint64_t{h.width} * h.height;
  if (runLength) {
    // A packet of one byte and one pixel value repeats it up to 128 times.
    RequireRunLengthData(pixels, reader.Remaining(), 128, 1 + pixelBytes);
    // The picture is allocated only once the file is known to hold all of it.
    CheckRunLengthPackets(reader, pixels, pixelBytes);
  } else {
    RequireBytes(pixels * pixelBytes, reader.Remaining());
  }
  const bool topDown = h.descriptor & 0x20;
  Canvas canvas(h.width, h.height, topDown ? RowOrder::TopDown : RowOrder::BottomUp, maxSide);

  const bool alphaBits = (h.descriptor & 0x0F) != 0;
  auto decode = [&](std::span<const std::uint8_t> v) -> Colour {
    if (mapped) {
      const std::uint32_t index = pixelBytes == 2 ? v[0] | (v[1] << 8) : v[0];
      return index < h.mapFirst ? Colour{} : palette.At(index - h.mapFirst);
    }
    if (grey) {
      Colour c = Grey(v[0]);
      if (pixelBytes == 2) c.alpha = v[1];
      return c;
    }
    return FromTrueColour(v, alphaBits);
  };

  const bool rightToLeft = h.descriptor & 0x10;
  std::uint64_t index = 0;
  auto put = [&](Colour c) {
    const auto x = static_cast<std::int32_t>(index % h.width);
    const auto y = static_cast<std::int32_t>(index / h.width);
    canvas.Set(rightToLeft ? h.width - 1 - x : x, topDown ? y : h.height - 1 - y, c);
    ++index;
  };
  // Runs may cross the end of a row, so the picture is one stream of pixels.
  while (index < pixels) {
    if (!runLength) {
      put(decode(reader.Take(pixelBytes)));
      continue;
    }
    const std::uint8_t packet = reader.U8();
    const std::uint64_t count = std::min<std::uint64_t>((packet & 0x7Fu) + 1u, pixels - index);
    if (packet & 0x80) {
      const Colour c = decode(reader.Take(pixelBytes));
      for (std::uint64_t i = 0; i < count; ++i) put(c);
    } else {
      for (std::uint64_t i = 0; i < count; ++i) put(decode(reader.Take(pixelBytes)));
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
