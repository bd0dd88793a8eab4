// SGI image (.sgi, .rgb): 8 bits a sample, one to four channels (grey, grey
// and alpha, RGB, RGBA), verbatim or run-length encoded. Rows are stored
// bottom first, like the picture in memory.
#include <algorithm>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

constexpr std::size_t kHeaderSize = 512;

// One run-length row into `row`, which it must fill exactly.
void DecodeRow(ByteReader reader, std::span<std::uint8_t> row) {
  std::size_t filled = 0;
  while (true) {
    const std::uint8_t control = reader.U8();
    const std::size_t count = control & 0x7Fu;
    if (count == 0) break;
    if (count > row.size() - filled) Fail("the picture data is damaged");
    if (control & 0x80) {
      const auto literal = reader.Take(count);
      std::copy(literal.begin(), literal.end(), row.begin() + static_cast<std::ptrdiff_t>(filled));
    } else {
      std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(filled), count, reader.U8());
    }
    filled += count;
  }
  if (filled != row.size()) Fail("the picture data is damaged");
}

}  // namespace

AlphaPixels ReadSgi(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  if (reader.U16Be() != 474) Fail("the header is damaged");
  const std::uint8_t storage = reader.U8();
  const std::uint8_t sampleBytes = reader.U8();
  const std::uint16_t dimension = reader.U16Be();
  const std::uint16_t width = reader.U16Be();
  std::uint16_t height = reader.U16Be();
  std::uint16_t channels = reader.U16Be();
  reader.Seek(104);
  const std::uint32_t colourMap = reader.U32Be();
  if (storage > 1 || dimension < 1 || dimension > 3) Fail("the header is damaged");
  if (sampleBytes != 1) Fail("only 8-bit SGI pictures are supported");
  if (colourMap != 0) Fail("SGI colour-map pictures are not supported");
  if (dimension == 1) height = 1;
  if (dimension < 3) channels = 1;
  if (channels < 1 || channels > 4) Fail("the SGI channel count is not supported");

  CheckPictureSize(width, height);
  const std::uint64_t rows = std::uint64_t{height} * channels;
  const std::uint64_t planeSize = std::uint64_t{width} * height;
  if (storage == 1) {
    RequireBytes(kHeaderSize + rows * 8, bytes.size());
    RequireRunLengthData(planeSize * channels, bytes.size());
  } else {
    RequireBytes(kHeaderSize + planeSize * channels, bytes.size());
  }
  Canvas canvas(width, height);

  // Channel planes, one after the other, rows bottom first.
  std::vector<std::uint8_t> planes(planeSize * channels);
  if (storage == 0) {
    const auto data = bytes.subspan(kHeaderSize, planes.size());
    std::copy(data.begin(), data.end(), planes.begin());
  } else {
    ByteReader starts(bytes, kHeaderSize);
    ByteReader lengths(bytes, kHeaderSize + rows * 4);
    for (std::uint64_t row = 0; row < rows; ++row) {
      const std::uint32_t start = starts.U32Be();
      const std::uint32_t length = lengths.U32Be();
      if (start > bytes.size() || length > bytes.size() - start) FailTruncated();
      DecodeRow(ByteReader(bytes.subspan(start, length)), std::span(planes).subspan(row * width, width));
    }
  }

  for (std::int32_t r = 0; r < canvas.Height(); ++r) {
    for (std::int32_t x = 0; x < canvas.Width(); ++x) {
      auto sample = [&](int channel) { return planes[(channel * planeSize) + std::uint64_t(r) * width + x]; };
      Colour colour;
      if (channels <= 2) {
        colour = Grey(sample(0));
        if (channels == 2) colour.alpha = sample(1);
      } else {
        colour = {sample(2), sample(1), sample(0), channels == 4 ? sample(3) : std::uint8_t{255}};
      }
      canvas.Set(x, canvas.Height() - 1 - r, colour);
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
