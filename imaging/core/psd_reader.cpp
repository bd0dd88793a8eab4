// The flattened composite picture that Photoshop stores after the layers:
// greyscale or RGB of 8 or 16 bits a sample (16 reduced to 8), raw or
// PackBits. Layers are not read.
#include <algorithm>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

constexpr std::uint16_t kGreyscale = 1;
constexpr std::uint16_t kRgb = 3;

void SkipSection(ByteReader& reader) { reader.Skip(reader.U32Be()); }

// Photoshop marks the first extra channel of the composite as its
// transparency by giving the layer count as a negative number.
bool CompositeHasTransparency(ByteReader reader) {
  const std::uint32_t sectionLength = reader.U32Be();
  if (sectionLength < 8) return false;
  if (reader.U32Be() < 2) return false;  // layer info length
  return static_cast<std::int16_t>(reader.U16Be()) < 0;
}

// One PackBits row of `size` bytes into `out`, which it must fill exactly, or
// only checked when `out` is null.
void UnpackRow(ByteReader reader, std::size_t size, std::uint8_t* out) {
  std::size_t filled = 0;
  while (filled < size) {
    const auto header = static_cast<std::int8_t>(reader.U8());
    if (header == -128) continue;
    const std::size_t count = header >= 0 ? header + 1u : 1u - header;
    if (count > size - filled) Fail("the picture data is damaged");
    if (header >= 0) {
      const auto literal = reader.Take(count);
      if (out != nullptr) std::copy(literal.begin(), literal.end(), out + filled);
    } else {
      const std::uint8_t value = reader.U8();
      if (out != nullptr) std::fill_n(out + filled, count, value);
    }
    filled += count;
  }
}

}  // namespace

AlphaPixels ReadPsd(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  if (reader.U32Be() != 0x38425053) Fail("the header is damaged");  // "8BPS"
  if (reader.U16Be() != 1) Fail("only Photoshop documents of version 1 are supported");
  reader.Skip(6);
  const std::uint16_t channels = reader.U16Be();
  const std::uint32_t height = reader.U32Be();
  const std::uint32_t width = reader.U32Be();
  const std::uint16_t depth = reader.U16Be();
  const std::uint16_t mode = reader.U16Be();
  if (depth != 8 && depth != 16) Fail("only 8- and 16-bit Photoshop pictures are supported");
  if (mode != kGreyscale && mode != kRgb) Fail("only greyscale and RGB Photoshop pictures are supported");
  const std::uint16_t colourChannels = mode == kRgb ? 3 : 1;
  if (channels < colourChannels || channels > 56) Fail("the header is damaged");

  CheckPictureSize(width, height);
  SkipSection(reader);  // colour mode data
  SkipSection(reader);  // image resources
  const bool transparency = channels > colourChannels && CompositeHasTransparency(reader);
  SkipSection(reader);  // layers and masks
  const std::uint16_t compression = reader.U16Be();
  if (compression > 1) Fail("ZIP-compressed Photoshop pictures are not supported");

  // Only the channels shown are decoded; the rest (saved selections) are skipped.
  const std::uint16_t used = transparency ? colourChannels + 1 : colourChannels;
  const std::size_t sampleBytes = depth / 8;
  const std::size_t rowBytes = std::size_t{width} * sampleBytes;
  const std::uint64_t planeBytes = std::uint64_t{rowBytes} * height;
  const std::uint64_t rows = std::uint64_t{height} * used;
  // Each row of each channel: where it starts in the file, and its length.
  std::vector<std::span<const std::uint8_t>> rowData;
  if (compression == 0) {
    RequireBytes(planeBytes * used, reader.Remaining());
  } else {
    RequireBytes(std::uint64_t{height} * channels * 2, reader.Remaining());
    // Two bytes repeat a byte up to 128 times.
    RequireRunLengthData(planeBytes * used, reader.Remaining(), 128, 2);
    ByteReader counts(reader.Take(std::size_t{height} * channels * 2));
    ByteReader data(bytes, reader.Position());
    // The picture is allocated only once the file is known to hold all of it.
    for (std::uint64_t row = 0; row < rows; ++row) {
      rowData.push_back(data.Take(counts.U16Be()));
      UnpackRow(ByteReader(rowData.back()), rowBytes, nullptr);
    }
  }
  Canvas canvas(width, height);

  // Channel by channel, row by row: red (or grey), green, blue, transparency.
  std::vector<std::uint8_t> row(rowBytes);
  for (std::uint64_t index = 0; index < rows; ++index) {
    const int channel = static_cast<int>(index / height);
    const auto y = static_cast<std::int32_t>(index % height);
    if (compression == 0) {
      const auto data = reader.Take(rowBytes);
      std::copy(data.begin(), data.end(), row.begin());
    } else {
      UnpackRow(ByteReader(rowData[index]), rowBytes, row.data());
    }
    for (std::int32_t x = 0; x < canvas.Width(); ++x) {
      const std::uint8_t* sample = &row[std::size_t(x) * sampleBytes];
      const std::uint8_t value = sampleBytes == 2 ? ByteOf16(sample[0], sample[1]) : sample[0];
      if (channel == colourChannels) {
        canvas.SetByte(x, y, 3, value);
      } else if (mode == kRgb) {
        canvas.SetByte(x, y, 2 - channel, value);
      } else {
        canvas.Set(x, y, Grey(value));
      }
      if (channel == 0 && !transparency) canvas.SetByte(x, y, 3, 255);
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
