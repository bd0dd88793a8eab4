#include "imaging/core/alpha_resample.h"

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

TEST(AlphaResample, TargetHeightIsRoundedUp) {
  struct Case {
    std::int32_t width, height, newWidth, expectedHeight;
  };
  const Case cases[] = {
      {400, 300, 16, 12},  // 16 x 300 is exactly 12 x 400
      {300, 400, 16, 22},  // 16 x 400 is 21 x 300 plus 100
      {400, 400, 48, 48}, {1, 1, 3, 3}, {5000, 1, 16, 1},
  };
  for (const Case& c : cases) {
    const ResampleSize size = ResampledSize(c.width, c.height, c.newWidth);
    EXPECT_EQ(size.width, c.newWidth);
    EXPECT_EQ(size.height, c.expectedHeight) << c.width << "x" << c.height << " to " << c.newWidth;
    AlphaPixels picture(c.width, c.height);
    const AlphaPixels scaled = AlphaResample(picture.View(), c.newWidth);
    EXPECT_EQ(scaled.Height(), c.expectedHeight);
  }
}

TEST(AlphaResample, RefusesWidthBelowOneAndEmptySource) {
  AlphaPixels picture(4, 4);
  for (std::int32_t width : {0, -1, -400}) {
    EXPECT_THROW(AlphaResample(picture.View(), width), ObjectError) << width;
  }
  AlphaPixels empty;
  EXPECT_THROW(AlphaResample(empty.View(), 16), ObjectError);
  EXPECT_THROW(ResampledSize(0, 5, 16), ObjectError);
  // A target whose pixel memory would pass the 32-bit image size is refused.
  EXPECT_THROW(ResampledSize(1, 100000, 100000), ObjectError);
}

struct PixelCase {
  const char* name;
  AlphaPixels source;
  std::int32_t newWidth;
  std::int32_t expectedWidth, expectedHeight;
  std::vector<Bgra> expected;  // memory order
};

void ExpectResample(const PixelCase& c) {
  const AlphaPixels scaled = AlphaResample(c.source.View(), c.newWidth);
  ASSERT_EQ(scaled.Width(), c.expectedWidth) << c.name;
  ASSERT_EQ(scaled.Height(), c.expectedHeight) << c.name;
  EXPECT_EQ(AllPixels(scaled.View()), c.expected) << c.name;
}

TEST(AlphaResample, BlockPathAveragesVisiblePixels) {
  PixelCase cases[] = {
      {"alpha over the block, colour over visible pixels",
       MakePicture(2, 2, {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}}),
       1,
       1,
       1,
       {{255, 255, 255, 191}}},
      {"nothing visible gives four zero bytes",
       MakePicture(2, 2, {{9, 80, 200, 0}, {255, 1, 3, 0}, {7, 7, 7, 0}, {100, 100, 100, 0}}),
       1,
       1,
       1,
       {{0, 0, 0, 0}}},
      {"same size premultiplies",
       MakePicture(2, 2, {{200, 100, 0, 128}, {10, 20, 30, 255}, {50, 60, 70, 0}, {255, 255, 255, 1}}),
       2,
       2,
       2,
       {{100, 50, 0, 128}, {10, 20, 30, 255}, {0, 0, 0, 0}, {1, 1, 1, 1}}},
      {"colour weighted by alpha, averaged per pixel",
       MakePicture(2, 1, {{200, 100, 50, 255}, {100, 100, 100, 51}}),
       1,
       1,
       1,
       {{110, 60, 35, 153}}},
  };
  for (const PixelCase& c : cases) ExpectResample(c);
}

TEST(AlphaResample, AreaPathSpreadsAndNormalises) {
  PixelCase cases[] = {
      {"4 x 3 white to 2: the top row receives one source row only",
       UniformPicture(4, 3, {255, 255, 255, 255}),
       2,
       2,
       2,
       {{255, 255, 255, 255}, {255, 255, 255, 255}, {127, 127, 127, 127}, {127, 127, 127, 127}}},
      {"enlargement by two: quarters rounded half to even, times four",
       MakePicture(2, 2, {{100, 255, 2, 255}, {3, 3, 3, 255}, {3, 3, 3, 255}, {100, 255, 2, 255}}),
       4,
       4,
       4,
       {{100, 255, 0, 255},
        {100, 255, 0, 255},
        {4, 4, 4, 255},
        {4, 4, 4, 255},
        {100, 255, 0, 255},
        {100, 255, 0, 255},
        {4, 4, 4, 255},
        {4, 4, 4, 255},
        {4, 4, 4, 255},
        {4, 4, 4, 255},
        {100, 255, 0, 255},
        {100, 255, 0, 255},
        {4, 4, 4, 255},
        {4, 4, 4, 255},
        {100, 255, 0, 255},
        {100, 255, 0, 255}}},
      // Shares of 1/9, 2/9 and 4/9, each multiplied by 9 at the end.
      {"enlargement by three leaves the last column and row empty",
       UniformPicture(1, 1, {90, 90, 90, 255}),
       3,
       3,
       3,
       {{90, 90, 90, 252},
        {180, 180, 180, 255},
        {0, 0, 0, 0},
        {180, 180, 180, 255},
        {255, 255, 255, 255},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0},
        {0, 0, 0, 0}}},
      // Weights stored in single precision do not add up to one: alpha 254.
      {"3 x 3 to 2 with weights in single precision",
       MakePicture(3, 3,
                   {{0, 0, 0, 255},
                    {37, 91, 53, 255},
                    {74, 182, 106, 255},
                    {111, 17, 159, 255},
                    {148, 108, 212, 255},
                    {185, 199, 9, 255},
                    {222, 34, 62, 255},
                    {3, 125, 115, 255},
                    {40, 216, 168, 255}}),
       2,
       2,
       2,
       {{48, 35, 70, 254}, {98, 157, 84, 254}, {140, 58, 112, 254}, {75, 180, 125, 255}}},
      {"transparent pixels add to the area but not to the colour",
       MakePicture(5, 4, {{183, 14, 238, 255},  {26, 80, 57, 255},    {240, 126, 194, 255}, {127, 6, 110, 0},
                          {143, 93, 199, 128},  {36, 71, 227, 255},   {67, 0, 2, 255},      {110, 84, 85, 255},
                          {160, 101, 104, 255}, {100, 196, 152, 255}, {184, 212, 84, 0},    {135, 33, 169, 255},
                          {1, 173, 33, 255},    {181, 156, 246, 255}, {94, 246, 241, 255},  {29, 131, 11, 255},
                          {206, 9, 214, 255},   {192, 4, 231, 255},   {92, 100, 60, 0},     {236, 176, 181, 255}}),
       3,
       3,
       3,
       {{91, 40, 153, 254},
        {133, 82, 105, 224},
        {100, 96, 124, 147},
        {61, 33, 86, 163},
        {91, 99, 112, 244},
        {130, 178, 193, 234},
        {39, 32, 36, 101},
        {62, 1, 72, 81},
        {56, 42, 43, 61}}},
  };
  for (const PixelCase& c : cases) ExpectResample(c);
}

TEST(AlphaResample, LeavesSourceUnchanged) {
  AlphaPixels source = MakePicture(2, 2, {{200, 100, 0, 128}, {1, 2, 3, 4}, {5, 6, 7, 0}, {8, 9, 10, 255}});
  const std::vector<std::uint8_t> before = source.Bytes();
  AlphaResample(source.View(), 1);
  AlphaResample(source.View(), 3);
  EXPECT_EQ(source.Bytes(), before);
}

TEST(AlphaResample, LargePicturesDoNotOverflow) {
  // Each of the two target pixels gathers about 2200 x 2200 source pixels:
  // 255 times that, times the new width, is past 2^31.
  const AlphaPixels source = UniformPicture(4401, 2200, {200, 100, 255, 255});
  const AlphaPixels scaled = AlphaResample(source.View(), 2);
  ASSERT_EQ(scaled.Height(), 1);
  for (std::int32_t x = 0; x < 2; ++x) {
    const Bgra p = PixelAt(scaled.View(), x, 0);
    EXPECT_NEAR(p[0], 200, 1);
    EXPECT_NEAR(p[1], 100, 1);
    EXPECT_NEAR(p[2], 255, 1);
    EXPECT_NEAR(p[3], 255, 1);
  }
}

}  // namespace
}  // namespace quenby::imaging
