/*
 * Checks which picture scale a DPI selects: 97 takes scale 1, as 120 does, and 288 stays at scale
 * 3.
 */
#include "shell/core/picture_scale.h"

#include <gtest/gtest.h>

namespace quenby::shell {
namespace {

TEST(PictureScaleTest, TheExactScaleElseTheNextLargerElseTheLargest) {
  struct Case {
    unsigned dpi;
    int scale;
  } cases[] = {{72, 0}, {96, 0}, {97, 1}, {120, 1}, {144, 2}, {168, 3}, {192, 3}, {288, 3}};
  for (const Case& c : cases) EXPECT_EQ(PictureScaleFor(c.dpi), c.scale) << c.dpi;
}

}  // namespace
}  // namespace quenby::shell
