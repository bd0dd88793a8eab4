/*
 * Checks the conversions between 96-DPI pixels, device pixels and twips, mainly how they round and
 * whether neighbouring rectangles still meet.
 */
#include "platform/core/dpi.h"

#include <gtest/gtest.h>

namespace quenby {
namespace {

TEST(DpiTest, ScalesAndRoundsToNearestLikeMulDiv) {
  struct Case {
    int pixels;
    unsigned dpi;
    int expected;
  } cases[] = {
      {497, 96, 497},  {497, 120, 621},  // 621.25
      {440, 144, 660}, {39, 120, 49},    // 48.75
      {1, 144, 2},                       // 1.5 rounds up
      {-10, 120, -13},                   // -12.5 rounds away from zero, as MulDiv does
      {0, 192, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi;
  }
}

TEST(DpiTest, RectContainsItsTopLeftButNotItsFarEdges) {
  // The far edges lie at 10 + 58 = 68 and 20 + 62 = 82, so (67, 81) is the last point inside.
  constexpr Rect96 r{10, 20, 58, 62};
  EXPECT_TRUE(r.Contains(10, 20));
  EXPECT_TRUE(r.Contains(67, 81));
  EXPECT_FALSE(r.Contains(68, 20));
  EXPECT_FALSE(r.Contains(10, 82));
  EXPECT_FALSE(r.Contains(9, 20));
}

TEST(DpiTest, TwipsBecome96DpiPixelsWithEdgesRounded) {
  struct Case {
    int twips;
    int pixels;
  } cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {120, 8}, {1215, 81}, {-8, -1}};
  // One pixel is 15 twips, so 7 twips (0.47) round to 0 and 8 twips (0.53) to 1.
  for (const Case& c : cases) EXPECT_EQ(TwipsToPixels96(c.twips), c.pixels) << c.twips;
  // 1208 + 1208 twips: each width alone rounds to 81, but the second box must
  // start where the first ends.
  constexpr Rect96 first = TwipsRect(0, 0, 1208, 300);
  // Its edges round to 81 and 161, so this box is 80 pixels wide, not 81.
  constexpr Rect96 second = TwipsRect(1208, 0, 1208, 300);
  EXPECT_EQ(first.x + first.width, second.x);
  EXPECT_EQ(second.x + second.width, 161);  // 2416 twips
}

TEST(DpiTest, UnscaleInvertsScaleAtCommonDpis) {
  for (unsigned dpi : {96u, 120u, 144u, 192u}) {
    for (int pixels96 : {0, 1, 75, 497, 1000}) {
      // At 120 DPI, 75 becomes 93.75, rounded to 94; back again that is 75.2, rounded to 75.
      EXPECT_EQ(UnscaleForDpi(ScaleForDpi(pixels96, dpi), dpi), pixels96) << pixels96 << " at " << dpi;
    }
  }
}

}  // namespace
}  // namespace quenby
