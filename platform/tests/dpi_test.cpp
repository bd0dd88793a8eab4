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
      {497, 96, 497}, {497, 120, 621},  // 621.25
      {440, 144, 660}, {39, 120, 49},   // 48.75
      {1, 144, 2},                      // 1.5 rounds up
      {-10, 120, -13},                  // -12.5 rounds away from zero, as MulDiv does
      {0, 192, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi;
  }
}

TEST(DpiTest, RectContainsItsTopLeftButNotItsFarEdges) {
  constexpr Rect96 r{10, 20, 58, 62};
  EXPECT_TRUE(r.Contains(10, 20));
  EXPECT_TRUE(r.Contains(67, 81));
  EXPECT_FALSE(r.Contains(68, 20));
  EXPECT_FALSE(r.Contains(10, 82));
  EXPECT_FALSE(r.Contains(9, 20));
}

}  // namespace
}  // namespace quenby
