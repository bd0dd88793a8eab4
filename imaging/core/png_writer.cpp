#include "imaging/core/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <new>
#include <string_view>

namespace quenby::imaging {
namespace {

enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth, kFilterCount };
constexpr std::size_t kBytesPerPixel = 4;

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.insert(out.end(), {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)});
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBe32(out, static_cast<std::uint32_t>(crc));
}

// The picture's rows top-down as RGBA bytes, without filter bytes.
std::vector<std::uint8_t> RgbaRows(const ConstPixelView& picture) {
  std::vector<std::uint8_t> rows;
  rows.reserve(picture.ImageSize());
  for (std::int32_t r = picture.height - 1; r >= 0; --r) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.Pixel(x, r);
      rows.insert(rows.end(), {p[2], p[1], p[0], p[3]});
    }
  }
  return rows;
}

std::uint8_t PaethPredictor(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(pb <= pc ? up : upLeft);
}

// One row behind `filter`; `previous` is the unfiltered row above (zeros for the first).
void FilterRow(Filter filter, const std::uint8_t* row, const std::uint8_t* previous, std::size_t size,
               std::uint8_t* out) {
  for (std::size_t i = 0; i < size; ++i) {
    const int left = i >= kBytesPerPixel ? row[i - kBytesPerPixel] : 0;
    const int up = previous[i];
    const int upLeft = i >= kBytesPerPixel ? previous[i - kBytesPerPixel] : 0;
    int predicted = 0;
    switch (filter) {
      case kNone: predicted = 0; break;
      case kSub: predicted = left; break;
      case kUp: predicted = up; break;
      case kAverage: predicted = (left + up) / 2; break;
      default: predicted = PaethPredictor(left, up, upLeft); break;
    }
    out[i] = static_cast<std::uint8_t>(row[i] - predicted);
  }
}

// The bytes as signed differences: small magnitudes are what deflate finds
// again, so the row with the least sum usually compresses best.
std::uint64_t SumOfMagnitudes(const std::uint8_t* bytes, std::size_t size) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < size; ++i)
    sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(bytes[i])));
  return sum;
}

// The filtered scan lines: one filter for every row, or (kFilterCount) each
// row behind the filter whose output has the least sum of magnitudes.
std::vector<std::uint8_t> ScanLines(const std::vector<std::uint8_t>& rows, std::size_t rowSize, std::size_t height,
                                    Filter choice) {
  std::vector<std::uint8_t> lines((rowSize + 1) * height);
  const std::vector<std::uint8_t> zeros(rowSize, 0);
  std::vector<std::uint8_t> trial(rowSize);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = rows.data() + y * rowSize;
    const std::uint8_t* previous = y == 0 ? zeros.data() : row - rowSize;
    std::uint8_t* line = lines.data() + y * (rowSize + 1);
    Filter chosen = choice;
    if (choice == kFilterCount) {
      std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
      for (int f = kNone; f < kFilterCount; ++f) {
        FilterRow(static_cast<Filter>(f), row, previous, rowSize, trial.data());
        const std::uint64_t sum = SumOfMagnitudes(trial.data(), rowSize);
        if (sum < least) least = sum, chosen = static_cast<Filter>(f);
      }
    }
    line[0] = chosen;
    FilterRow(chosen, row, previous, rowSize, line + 1);
  }
  return lines;
}

// A zlib stream of the data at that level. The output has compressBound's
// room, so only memory can run out.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data, int level) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK) {
    throw std::bad_alloc();
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const ConstPixelView& picture) {
  const std::size_t rowSize = picture.BytesPerScanLine();
  const auto height = static_cast<std::size_t>(picture.height);
  const std::vector<std::uint8_t> rows = RgbaRows(picture);
  // Filters chosen per row suit pictures of smooth shading; photographs and
  // line art often deflate better unfiltered. Which of the two wins shows
  // at zlib's default level already, several times faster than its best,
  // which then compresses only the winner.
  std::vector<std::uint8_t> perRow = ScanLines(rows, rowSize, height, kFilterCount);
  std::vector<std::uint8_t> unfiltered = ScanLines(rows, rowSize, height, kNone);
  const bool perRowWins =
      Deflate(perRow, Z_DEFAULT_COMPRESSION).size() <= Deflate(unfiltered, Z_DEFAULT_COMPRESSION).size();
  const std::vector<std::uint8_t> best = Deflate(perRowWins ? perRow : unfiltered, Z_BEST_COMPRESSION);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBe32(header, static_cast<std::uint32_t>(picture.width));
  PutBe32(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, not interlaced
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", best);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace quenby::imaging
