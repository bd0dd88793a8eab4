// SGI image (.sgi, .rgb): 8 or 16 bits a sample (16 reduced to 8), one to
// four channels (grey, grey and alpha, RGB, RGBA), verbatim or run-length
// encoded. Rows are stored bottom first, like the picture in memory.
#include <algorithm>

#include "imaging/core/picture_decoding.h"

namespace quenby::imaging::decoding {
namespace {

constexpr std::size_t kHeaderSize = 512;

// One run-length row of `samples` samples of `sampleBytes` bytes into `out`,
// which it must fill exactly, or only checked when `out` is null. Counts and
// values are samples: a byte, or a big-endian pair of bytes.
void DecodeRow(ByteReader reader, std::size_t samples, std::size_t sampleBytes, std::uint8_t* out) {
  std::size_t filled = 0;
  while (true) {
    const std::uint8_t control = reader.Take(sampleBytes).back();
    const std::size_t count = control & 0x7Fu;
    if (count == 0) break;
    if (count > samples - filled) Fail("the picture data is damaged");
    if (control & 0x80) {
      const auto literal = reader.Take(count * sampleBytes);
      if (out != nullptr) std::copy(literal.begin(), literal.end(), out + filled * sampleBytes);
    } else {
      const auto value = reader.Take(sampleBytes);
      for (std::size_t i = 0; i < count && out != nullptr; ++i) {
        std::copy(value.begin(), value.end(), out + (filled + i) * sampleBytes);
      }
    }
    filled += count;
  }
  if (filled != samples) Fail("the picture data is damaged");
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
  if (sampleBytes != 1 && sampleBytes != 2) Fail("only 8- and 16-bit SGI pictures are supported");
  if (colourMap != 0) Fail("SGI colour-map pictures are not supported");
  if (dimension == 1) height = 1;
  if (dimension < 3) channels = 1;
  if (channels < 1 || channels > 4) Fail("the SGI channel count is not supported");

  CheckPictureSize(width, height);
  const std::uint64_t rows = std::uint64_t{height} * channels;
  const std::size_t rowBytes = std::size_t{width} * sampleBytes;
  std::vector<std::span<const std::uint8_t>> rowData;
  if (storage == 1) {
    RequireBytes(kHeaderSize + rows * 8, bytes.size());
    // A control sample and a value sample repeat the value up to 127 times.
    RequireRunLengthData(rows * width, bytes.size(), 127, 2 * sampleBytes);
    ByteReader starts(bytes, kHeaderSize);
    ByteReader lengths(bytes, kHeaderSize + rows * 4);
    // The picture is allocated only once the file is known to hold all of it.
    for (std::uint64_t row = 0; row < rows; ++row) {
      const std::uint32_t start = starts.U32Be();
      const std::uint32_t length = lengths.U32Be();
      if (start > bytes.size() || length > bytes.size() - start) FailTruncated();
      rowData.push_back(bytes.subspan(start, length));
      DecodeRow(ByteReader(rowData.back()), width, sampleBytes, nullptr);
    }
  } else {
    RequireBytes(kHeaderSize + rows * rowBytes, bytes.size());
  }
  Canvas canvas(width, height);

  // Channel by channel, rows bottom first: grey (and alpha), or red, green,
  // blue (and alpha).
  std::vector<std::uint8_t> row(rowBytes);
  for (std::uint64_t index = 0; index < rows; ++index) {
    const int channel = static_cast<int>(index / height);
    const auto y = static_cast<std::int32_t>(height - 1 - index % height);
    if (storage == 0) {
      const auto data = bytes.subspan(kHeaderSize + index * rowBytes, rowBytes);
      std::copy(data.begin(), data.end(), row.begin());
    } else {
      DecodeRow(ByteReader(rowData[index]), width, sampleBytes, row.data());
    }
    for (std::int32_t x = 0; x < canvas.Width(); ++x) {
      const std::uint8_t* sample = &row[std::size_t(x) * sampleBytes];
      const std::uint8_t value = sampleBytes == 2 ? ByteOf16(sample[0], sample[1]) : sample[0];
      const bool alpha = channel == (channels <= 2 ? 1 : 3);
      if (alpha) {
        canvas.SetByte(x, y, 3, value);
      } else if (channels <= 2) {
        canvas.Set(x, y, Grey(value));
      } else {
        canvas.SetByte(x, y, 2 - channel, value);
        if (channel == 0 && channels == 3) canvas.SetByte(x, y, 3, 255);
      }
    }
  }
  return canvas.Take();
}

}  // namespace quenby::imaging::decoding
