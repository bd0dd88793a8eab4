// Reducing a picture while it is decoded: the same result as reducing the
// whole picture afterwards, for every reader that decodes row by row and for
// both orders of rows, while only a band of rows is held.
#include "imaging/core/row_reducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "imaging/core/alpha_resample.h"
#include "imaging/core/picture_reader.h"
#include "imaging/core/working_copy.h"
#include "imaging/tests/picture_fixture.h"

namespace quenby::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::Bgra;

// Colour that changes along both axes, alpha in steps, and bands of a
// single colour so that run-length packets cross the ends of rows.
Bgra PatternAt(int x, int yFromTop) {
  // Tested before the alpha steps below, so row 0 is opaque although it is a multiple of 5.
  if (yFromTop % 17 < 3) return {10, 200, 30, 255};
  // The casts wrap modulo 256, so pictures wider than 256 are fine: at x = 300 the red byte is 255
  // - 300 + 256 = 211.
  return {std::uint8_t(x * 7 + yFromTop * 3), std::uint8_t(x * yFromTop), std::uint8_t(255 - x),
          std::uint8_t(yFromTop % 5 == 0 ? 0 : 60 + (x % 4) * 60)};
}

// Low byte first, as Targa stores its sizes.
void Put16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }

// A 32-bit Targa, its rows top-down or bottom-up, raw or in packets.
Bytes Targa(int width, int height, bool topDown, bool runLength) {
  // Type 2 is raw true colour and 10 the run-length form. The zeros stand for no identification
  // text, no colour map and an origin at 0, 0.
  Bytes b = {0, 0, std::uint8_t(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, unsigned(width));
  Put16(b, unsigned(height));
  b.push_back(32);
  // The low bits announce 8 bits of alpha; 0x20 says that the first row is the top one.
  b.push_back(std::uint8_t(8 | (topDown ? 0x20 : 0)));
  // Pixels are laid out as one sequence without row ends, which is what lets a packet run on into
  // the next row.
  std::vector<Bgra> stream;
  for (int r = 0; r < height; ++r) {
    for (int x = 0; x < width; ++x) stream.push_back(PatternAt(x, topDown ? r : height - 1 - r));
  }
  for (std::size_t i = 0; i < stream.size();) {
    if (!runLength) {
      b.insert(b.end(), stream[i].begin(), stream[i].end());
      ++i;
      continue;
    }
    // A packet keeps its count less one in seven bits, so 128 is the longest run. Three equal rows
    // of 301 make 903 pixels: seven full packets and one of 7.
    std::size_t run = 1;
    while (i + run < stream.size() && stream[i + run] == stream[i] && run < 128) ++run;
    if (run > 1) {
      b.push_back(std::uint8_t(0x80 | (run - 1)));
      b.insert(b.end(), stream[i].begin(), stream[i].end());
    } else {
      // Header 0 is a raw packet of one pixel; neighbouring unequal pixels are not gathered into
      // one packet.
      b.push_back(0);
      b.insert(b.end(), stream[i].begin(), stream[i].end());
    }
    i += run;
  }
  return b;
}

// The pixels follow the single newline after 255. PPM stores red first and has no alpha, so the
// pattern's alpha is dropped.
Bytes Ppm(int width, int height) {
  const std::string header = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  Bytes b(header.begin(), header.end());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Bgra p = PatternAt(x, y);
      b.insert(b.end(), {p[2], p[1], p[0]});
    }
  }
  return b;
}

Bytes Wbmp(int width, int height) {
  Bytes b = {0, 0};
  // Sizes are written in groups of seven bits, the high bit marking that more follow: 301 becomes
  // 0x82, 0x2D. Two groups reach 16,383.
  for (int side : {width, height}) b.insert(b.end(), {std::uint8_t(0x80 | (side >> 7)), std::uint8_t(side & 0x7F)});
  for (int y = 0; y < height; ++y) {
    for (int byte = 0; byte < (width + 7) / 8; ++byte) {
      std::uint8_t bits = 0;
      // The leftmost pixel goes into the highest bit. At width 301 the last byte has three spare
      // bits, filled from the pattern beyond the edge; a reader must ignore them.
      for (int bit = 0; bit < 8; ++bit) bits = std::uint8_t(bits << 1 | (PatternAt(byte * 8 + bit, y)[1] > 100));
      b.push_back(bits);
    }
  }
  return b;
}

// True colour in three planes a line, run-length encoded.
Bytes Pcx(int width, int height) {
  // PCX lines have an even length, so 301 pixels take 302 bytes and the last is padding.
  const int bytesPerLine = (width + 1) / 2 * 2;
  Bytes b(128, 0);
  b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = 8;
  // The header holds the last coordinates, not the sizes: width 301 is stored as 300.
  b[8] = std::uint8_t(width - 1), b[9] = std::uint8_t((width - 1) >> 8);
  b[10] = std::uint8_t(height - 1), b[11] = std::uint8_t((height - 1) >> 8);
  b[65] = 3;
  b[66] = std::uint8_t(bytesPerLine), b[67] = std::uint8_t(bytesPerLine >> 8);
  b[68] = 1;
  for (int y = 0; y < height; ++y) {
    // PCX wants the red plane first, and red is byte 2 of a pixel.
    for (int plane = 2; plane >= 0; --plane) {
      for (int x = 0; x < bytesPerLine; ++x) {
        const std::uint8_t value = x < width ? PatternAt(x, y)[std::size_t(plane)] : 0;
        // A byte with both top bits set reads as a run count, so such a value is written as a run
        // of one: 200 becomes 0xC1, 0xC8.
        if (value >= 0xC0) b.push_back(0xC1);
        b.push_back(value);
      }
    }
  }
  return b;
}

TEST(RowReducer, ReadersReduceWhileDecodingAsTheWholePictureIsReduced) {
  struct Case {
    const char* name;
    Bytes file;
    const char* extension;
  };
  // One picture is wider than high and the other higher than wide, so each side is once the one
  // that meets the bound.
  for (const auto& [width, height] : {std::pair{301, 203}, std::pair{97, 250}}) {
    const Case cases[] = {
        {"Targa, bottom-up", Targa(width, height, false, false), "tga"},
        {"Targa, top-down", Targa(width, height, true, false), "tga"},
        {"Targa, packets", Targa(width, height, false, true), "tga"},
        {"Targa, packets, top-down", Targa(width, height, true, true), "tga"},
        {"PPM", Ppm(width, height), "ppm"},
        {"WBMP", Wbmp(width, height), "wbmp"},
        {"PCX", Pcx(width, height), "pcx"},
    };
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + " " + std::to_string(width) + " x " + std::to_string(height);
      const AlphaPixels whole = ReadPicture(c.file, c.extension);
      ASSERT_EQ(whole.Width(), width) << name;
      // Decoded afresh because the working copy takes over the picture it is given, and the whole
      // one is compared again below.
      const AlphaPixels expected = BoundedWorkingCopy(ReadPicture(c.file, c.extension), 64);
      const AlphaPixels reduced = ReadPicture(c.file, c.extension, 64);
      ASSERT_EQ(reduced.Width(), expected.Width()) << name;
      ASSERT_EQ(reduced.Height(), expected.Height()) << name;
      EXPECT_EQ(testing::AllPixels(reduced.View()), testing::AllPixels(expected.View())) << name;
      // Within the bound the picture comes whole.
      EXPECT_EQ(testing::AllPixels(ReadPicture(c.file, c.extension, 400).View()), testing::AllPixels(whole.View()))
          << name;
    }
  }
}

TEST(RowReducer, RowsSkippedAreTransparentAndRowsOutOfOrderAreRefused) {
  const AlphaPixels opaque = testing::UniformPicture(90, 60, {50, 100, 150, 255});
  AlphaPixels gaps = testing::UniformPicture(90, 60, {50, 100, 150, 255});
  // These are stored rows, 0 being the bottom one. They cover both ends and the middle, so gaps
  // before the first row and after the last are tested in either order.
  for (int row : {0, 1, 2, 30, 59}) std::fill_n(gaps.View().Pixel(0, row), 90 * 4, std::uint8_t{0});
  for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp}) {
    RowReducer reducer(90, 60, 20, order);
    for (int i = 0; i < 60; ++i) {
      // AddRow counts rows from the top, whereas Pixel counts from the bottom, hence the two
      // numbers: the first row top-down is fromTop 0 and stored row 59.
      const int fromTop = order == RowOrder::TopDown ? i : 59 - i;
      const int row = 59 - fromTop;
      if (row == 0 || row == 1 || row == 2 || row == 30 || row == 59) continue;
      reducer.AddRow(fromTop, opaque.View().Pixel(0, row));
    }
    const AlphaPixels reduced = reducer.Finish();
    const AlphaPixels expected = AlphaResample(gaps.View(), 20);
    EXPECT_EQ(testing::AllPixels(reduced.View()), testing::AllPixels(expected.View()));

    RowReducer backwards(90, 60, 20, order);
    backwards.AddRow(30, opaque.View().Pixel(0, 29));
    // After row 30, going back means 29 for top-down and 31 for bottom-up.
    EXPECT_THROW(backwards.AddRow(order == RowOrder::TopDown ? 29 : 31, opaque.View().Pixel(0, 0)), PictureError);
    // Row 60 is past the last row, 59. Top-down it would still be in order, so there the range
    // itself has to be checked.
    EXPECT_THROW(backwards.AddRow(60, opaque.View().Pixel(0, 0)), PictureError);
  }
}

}  // namespace
}  // namespace quenby::imaging
