#include "imaging/core/working_copy.h"

#include <gtest/gtest.h>

#include "imaging/tests/picture_fixture.h"

namespace quenby::imaging {
namespace {

TEST(WorkingCopy, LongSideIsBoundedAndAlphaKept) {
  struct Case {
    std::int32_t width, height, maxSide, expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {300, 200, 300, 300, 200},  // within the bound: the picture itself
      {500, 100, 300, 300, 60},   // wide: the width at the bound
      {100, 500, 300, 60, 300},   // tall: the height at the bound
      {70, 900, 300, 23, 296},    // 300 x 70 / 900 rounds down, the height up from 295.7
      {1, 900, 300, 1, 900},      // one pixel wide cannot narrow further
  };
  for (const Case& c : cases) {
    AlphaPixels picture = testing::UniformPicture(c.width, c.height, {40, 80, 120, 100});
    const std::uint8_t* bits = picture.View().bits;
    const AlphaPixels copy = BoundedWorkingCopy(std::move(picture), c.maxSide);
    EXPECT_EQ(copy.Width(), c.expectedWidth) << c.width << " x " << c.height;
    EXPECT_EQ(copy.Height(), c.expectedHeight) << c.width << " x " << c.height;
    if (c.width <= c.maxSide && c.height <= c.maxSide) {
      EXPECT_EQ(copy.View().bits, bits);
    }
    EXPECT_EQ(testing::PixelAt(copy.View(), 0, 0), (testing::Bgra{40, 80, 120, 100}));
  }
}

}  // namespace
}  // namespace quenby::imaging
