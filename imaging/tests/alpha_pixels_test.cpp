/*
 * Checks the pixel operations on plain memory, with no device context involved. Small pictures are
 * built byte by byte as blue, green, red, alpha, changed in place through a view, and compared
 * whole, so a stray write to a neighbour shows too. Expected values follow premultiplied alpha:
 * colour is scaled by alpha / 255 and rounded down. The copy tests use pixels that hold their own
 * coordinates.
 */
#include "imaging/core/alpha_pixels.h"

#include <gtest/gtest.h>

#include "imaging/tests/picture_fixture.h"
#include "platform/core/error.h"

namespace quenby::imaging {
namespace {

using testing::AllPixels;
using testing::Bgra;
using testing::MakePicture;
using testing::PixelAt;
using testing::UniformPicture;

TEST(AlphaPixels, NewPictureIsTransparentBlack) {
  AlphaPixels picture(3, 1);
  EXPECT_EQ(picture.Bytes(), std::vector<std::uint8_t>(12, 0));
  EXPECT_TRUE(AreAllAlphaBytesZero(picture.View()));
  // The last pixel is the one changed, so a scan that stops early would miss it.
  picture.View().Pixel(2, 0)[3] = 1;
  EXPECT_FALSE(AreAllAlphaBytesZero(picture.View()));
}

TEST(AlphaPixels, PreMultiplyAlphaRoundsDown) {
  AlphaPixels picture = MakePicture(2, 1, {{255, 1, 128, 128}, {10, 20, 30, 0}});
  PreMultiplyAlpha(picture.View());
  // 1 x 128 / 255 is 0.50 and gives 0; 128 x 128 / 255 is 64.25 and gives 64. Alpha itself is
  // kept, and alpha 0 clears the colour.
  EXPECT_EQ(AllPixels(picture.View()), (std::vector<Bgra>{{128, 0, 64, 128}, {0, 0, 0, 0}}));
}

TEST(AlphaPixels, SetAlpha) {
  struct Case {
    std::uint8_t alpha;
    Bgra expected;
  };
  // The old alpha of 31 plays no part: for 128, 200 x 128 / 255 = 100.4 gives 100 and 7 x 128 /
  // 255 = 3.5 gives 3.
  for (const Case& c : {Case{255, {200, 7, 0, 255}}, Case{0, {0, 0, 0, 0}}, Case{128, {100, 3, 0, 128}}}) {
    AlphaPixels picture = MakePicture(1, 1, {{200, 7, 0, 31}});
    SetAlpha(picture.View(), c.alpha);
    EXPECT_EQ(PixelAt(picture.View(), 0, 0), c.expected) << "alpha " << int(c.alpha);
  }
}

TEST(AlphaPixels, SetColourTransparentMatchesAllThreeColourBytesExactly) {
  const auto original =
      std::vector<Bgra>{{255, 255, 255, 255}, {254, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 7}};
  AlphaPixels picture =
      MakePicture(4, 1, {{255, 255, 255, 255}, {254, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 7}});
  SetColourTransparent(picture.View(), MakeRgb(1, 2, 3));  // occurs nowhere
  EXPECT_EQ(AllPixels(picture.View()), original);

  SetColourTransparent(picture.View(), MakeRgb(255, 255, 255));
  // The white pixel with alpha 7 is cleared as well: alpha is not part of the match.
  EXPECT_EQ(AllPixels(picture.View()),
            (std::vector<Bgra>{{0, 0, 0, 0}, {254, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}}));

  // Pixels cleared by the previous call now match black too, and stay four zero bytes.
  SetColourTransparent(picture.View(), MakeRgb(0, 0, 0));
  EXPECT_EQ(AllPixels(picture.View()),
            (std::vector<Bgra>{{0, 0, 0, 0}, {254, 255, 255, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST(AlphaPixels, ResetColourTransparentMakesMatchesOpaque) {
  // Blue 30, green 20, red 10 is the RGB colour (10, 20, 30).
  AlphaPixels picture = MakePicture(2, 1, {{30, 20, 10, 0}, {30, 20, 11, 0}});
  ResetColourTransparent(picture.View(), MakeRgb(10, 20, 30));
  // The second pixel differs by one in red and keeps its alpha of 0.
  EXPECT_EQ(AllPixels(picture.View()), (std::vector<Bgra>{{30, 20, 10, 255}, {30, 20, 11, 0}}));
}

TEST(AlphaPixels, RandomiseBitsGivesPremultipliedPixels) {
  // A fixed seed gives the same number sequence on each run.
  std::mt19937 generator(7);
  for (bool gray : {true, false}) {
    AlphaPixels picture(64, 64);
    RandomiseBits(picture.View(), gray, generator);
    int distinctAlpha = 0;
    for (const Bgra& p : AllPixels(picture.View())) {
      // In premultiplied form no colour byte can exceed its alpha.
      EXPECT_LE(std::max({p[0], p[1], p[2]}), p[3]);
      if (gray) {
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]);
      }
      distinctAlpha += p[3] != PixelAt(picture.View(), 0, 0)[3];
    }
    // This counts pixels whose alpha differs from the first pixel's, not distinct values. If alpha
    // is spread evenly over 256 values, about 16 of the 4096 pixels share it, leaving some 4080.
    EXPECT_GT(distinctAlpha, 4000) << "gray " << gray;
  }
}

// Source pixels carry their own position so that every copied pixel can be traced.
AlphaPixels NumberedPicture(std::int32_t width, std::int32_t height) {
  AlphaPixels picture(width, height);
  for (std::int32_t r = 0; r < height; ++r) {
    for (std::int32_t x = 0; x < width; ++x) {
      std::uint8_t* p = picture.View().Pixel(x, r);
      // Positions fit in a byte only while both sides are at most 256.
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(r);
      p[2] = 77;
      p[3] = 255;
    }
  }
  return picture;
}

TEST(AlphaPixels, CopyToPlacesRectangle) {
  struct Case {
    const char* name;
    // lastColumn and topRows are inclusive, so 0 means one column or row, and -1 means all of
    // them. Rows keep their memory index plus toY: the top row of three is row 2, so with toY 0 it
    // lands on target row 2, not row 0.
    std::int32_t toX, toY, lastColumn, topRows;
    std::int32_t firstColumn, columns, firstTargetRow, rows;  // expected filled area of the target
  };
  // From a 4 x 3 picture into a 4 x 6 one.
  const Case cases[] = {
      {"whole picture at row 2", 0, 2, -1, -1, 0, 4, 2, 3},
      {"last column 0 copies one column", 0, 0, 0, -1, 0, 1, 0, 3},
      {"last column beyond the picture is lowered", 0, 0, 99, -1, 0, 4, 0, 3},
      {"top rows 0 copies the top row", 0, 0, -1, 0, 0, 4, 2, 1},
      {"top rows 1 copies the top two rows", 0, 0, -1, 1, 0, 4, 1, 2},
  };
  for (const Case& c : cases) {
    AlphaPixels from = NumberedPicture(4, 3);
    // No source pixel equals this filler, because their red is 77, so a write outside the expected
    // area shows.
    AlphaPixels to = UniformPicture(4, 6, {9, 9, 9, 9});
    CopyTo(from.View(), to.View(), c.toX, c.toY, c.lastColumn, c.topRows);
    for (std::int32_t r = 0; r < 6; ++r) {
      for (std::int32_t x = 0; x < 4; ++x) {
        const bool inside = x >= c.firstColumn && x < c.firstColumn + c.columns && r >= c.firstTargetRow &&
                            r < c.firstTargetRow + c.rows;
        // The source is read only for inside positions, which keeps the subtracted coordinates
        // within it.
        const Bgra expected = inside ? PixelAt(from.View(), x - c.toX, r - c.toY) : Bgra{9, 9, 9, 9};
        EXPECT_EQ(PixelAt(to.View(), x, r), expected) << c.name << " at " << x << "," << r;
      }
    }
  }
}

TEST(AlphaPixels, CopyToOutsideTargetStopsWithSubscriptErrorKeepingCopiedPixels) {
  AlphaPixels from = NumberedPicture(4, 3);
  AlphaPixels to(3, 3);  // column 3 does not exist
  try {
    CopyTo(from.View(), to.View(), 0, 0, -1, -1);
    FAIL() << "no error";
  } catch (const ObjectError& e) {
    EXPECT_EQ(e.Number(), 9);
  }
  // The copy must reach this pixel before column 3 fails; checking the whole rectangle up front
  // would leave it zero.
  EXPECT_EQ(PixelAt(to.View(), 2, 2), PixelAt(from.View(), 2, 2));

  AlphaPixels below(4, 3);
  // toY of -1 would put source row 0 below the target's first row.
  EXPECT_THROW(CopyTo(from.View(), below.View(), 0, -1, -1, -1), ObjectError);
}

}  // namespace
}  // namespace quenby::imaging
