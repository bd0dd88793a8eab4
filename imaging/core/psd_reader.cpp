// The flattened composite picture that Photoshop stores after the layers:
// 8-bit greyscale or RGB, raw or PackBits. Layers are not read.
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

// One PackBits row into `row`, which it must fill exactly.
void UnpackRow(ByteReader reader, std::span<std::uint8_t> row) {
  std::size_t filled = 0;
  while (filled < row.size()) {
    const auto header = static_cast<std::int8_t>(reader.U8());
    if (header == -128) continue;
    const std::size_t count = header >= 0 ? header + 1u : 1u - header;
    if (count > row.size() - filled) Fail("the picture data is damaged");
    if (header >= 0) {
      const auto literal = reader.Take(count);
      std::copy(literal.begin(), literal.end(), row.begin() + static_cast<std::ptrdiff_t>(filled));
    } else {
      std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(filled), count, reader.U8());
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
  if (depth != 8) Fail("only 8-bit Photoshop pictures are supported");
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
  const std::uint64_t planeSize = std::uint64_t{width} * height;
  if (compression == 0) {
    RequireBytes(planeSize * used, reader.Remaining());
  } else {
    RequireBytes(std::uint64_t{height} * channels * 2, reader.Remaining());
    RequireRunLengthData(planeSize * used, reader.Remaining());
  }
  Canvas canvas(width, height);

  std::vector<std::uint8_t> planes(planeSize * used);
  if (compression == 0) {
    const auto data = reader.Take(planes.size());
    std::copy(data.begin(), data.end(), planes.begin());
  } else {
    ByteReader counts(reader.Take(std::size_t{height} * channels * 2));
    ByteReader data(bytes, reader.Position());
    for (std::uint64_t row = 0; row < std::uint64_t{height} * used; ++row) {
      UnpackRow(ByteReader(data.Take(counts.U16Be())), std::span(planes).subspan(row * width, width));
    }
  }

  for (std::int32_t y = 0; y < canvas.Height(); ++y) {
    for (std::int32_t x = 0; x < canvas.Width(); ++x) {
      auto sample = [&](int channel) { return planes[channel * planeSize + std::uint64_t(y) * width + x]; };
      Colour colour = mode == kRgb ? Colour{sample(2), sample(1), sample(0), 255} : Grey(sample(0));
      if (transparency) colour.alpha = sample(colourChannels);
      canvas.Set(x, y, colour);
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
