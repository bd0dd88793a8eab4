#include "imaging/core/alpha_resample.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "imaging/core/area_resampler.h"
#include "imaging/core/row_bands.h"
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
  // So is a source of 2^32 pixels or more, whose sums the resampler does not keep exactly.
  EXPECT_THROW(ResampledSize(65536, 65536, 16), ObjectError);
  EXPECT_NO_THROW(ResampledSize(65536, 65535, 16));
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

TEST(AlphaResample, BlockPathAveragesByCoverage) {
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
      {"same size keeps every visible pixel, clears the colour of transparent ones",
       MakePicture(2, 2, {{200, 100, 0, 128}, {10, 20, 30, 255}, {50, 60, 70, 0}, {255, 255, 255, 1}}),
       2,
       2,
       2,
       {{200, 100, 0, 128}, {10, 20, 30, 255}, {0, 0, 0, 0}, {255, 255, 255, 1}}},
      // (200 x 255 + 100 x 51) / 306 for blue: the faint pixel counts a fifth.
      {"colour weighted by alpha",
       MakePicture(2, 1, {{200, 100, 50, 255}, {100, 100, 100, 51}}),
       1,
       1,
       1,
       {{183, 100, 58, 153}}},
  };
  for (const PixelCase& c : cases) ExpectResample(c);
}

TEST(AlphaResample, AreaPathKeepsColourAndOpacity) {
  constexpr Bgra kColour{150, 80, 30, 255}, kEdge{150, 80, 30, 51}, kClear{9, 9, 9, 0};
  PixelCase cases[] = {
      // The dark fringe: partly covered pixels used to keep their coverage in their colour.
      {"one colour on transparent pixels keeps its colour at every alpha",
       MakePicture(5, 5, {kClear,  kEdge,   kColour, kEdge,   kClear,  kEdge,   kColour, kColour, kColour,
                          kEdge,   kColour, kColour, kColour, kColour, kColour, kEdge,   kColour, kColour,
                          kColour, kEdge,   kClear,  kEdge,   kColour, kEdge,   kClear}),
       2,
       2,
       2,
       {{150, 80, 30, 149}, {150, 80, 30, 149}, {150, 80, 30, 149}, {150, 80, 30, 149}}},
      {"4 x 3 white to 2: the top row, half beyond the picture, is half transparent and white",
       UniformPicture(4, 3, {255, 255, 255, 255}),
       2,
       2,
       2,
       {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 128}}},
      {"3 x 3 opaque to 2 stays opaque",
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
       {{49, 36, 71, 255}, {99, 157, 84, 255}, {140, 59, 112, 255}, {76, 180, 126, 255}}},
      {"transparent pixels add to the area but not to the colour",
       MakePicture(5, 4, {{183, 14, 238, 255},  {26, 80, 57, 255},    {240, 126, 194, 255}, {127, 6, 110, 0},
                          {143, 93, 199, 128},  {36, 71, 227, 255},   {67, 0, 2, 255},      {110, 84, 85, 255},
                          {160, 101, 104, 255}, {100, 196, 152, 255}, {184, 212, 84, 0},    {135, 33, 169, 255},
                          {1, 173, 33, 255},    {181, 156, 246, 255}, {94, 246, 241, 255},  {29, 131, 11, 255},
                          {206, 9, 214, 255},   {192, 4, 231, 255},   {92, 100, 60, 0},     {236, 176, 181, 255}}),
       3,
       3,
       3,
       {{91, 41, 154, 255},
        {152, 95, 120, 224},
        {130, 138, 153, 148},
        {97, 51, 135, 163},
        {96, 104, 117, 245},
        {142, 194, 211, 235},
        {100, 82, 92, 102},
        {196, 5, 227, 82},
        {236, 176, 181, 61}}},
  };
  for (const PixelCase& c : cases) ExpectResample(c);
}

// A picture of `side` pixels (at most 51): a straight ramp of blue from left
// to right, opaque inside a disc and transparent outside it.
AlphaPixels RampDisc(std::int32_t side) {
  AlphaPixels picture(side, side);
  const double centre = (side - 1) / 2.0;
  for (std::int32_t r = 0; r < side; ++r) {
    for (std::int32_t x = 0; x < side; ++x) {
      if (std::hypot(x - centre, r - centre) > side * 0.45) continue;
      std::uint8_t* p = picture.View().Pixel(x, r);
      p[0] = static_cast<std::uint8_t>(x * 5);
      p[1] = 80;
      p[2] = 30;
      p[3] = 255;
    }
  }
  return picture;
}

TEST(AlphaResample, EnlargementInterpolatesWithoutHoles) {
  // One pixel to three: every target pixel is that pixel (holes and stripes before).
  const AlphaPixels one = AlphaResample(UniformPicture(1, 1, {90, 90, 90, 255}).View(), 3);
  EXPECT_EQ(AllPixels(one.View()), std::vector<Bgra>(9, Bgra{90, 90, 90, 255}));

  // A 47-pixel crop enlarged to the large icon sizes.
  const AlphaPixels crop = RampDisc(47);
  for (std::int32_t size : {64, 72, 96, 128, 256}) {
    const AlphaPixels big = AlphaResample(crop.View(), size);
    ASSERT_EQ(big.Height(), size);
    const double centre = (size - 1) / 2.0;
    int opaque = 0;
    for (std::int32_t r = 0; r < size; ++r) {
      int lastBlue = -1;
      for (std::int32_t x = 0; x < size; ++x) {
        const Bgra p = PixelAt(big.View(), x, r);
        // Well inside the disc: opaque, the ramp rising from left to right, the other colours kept.
        if (std::hypot(x - centre, r - centre) < size * 0.4) {
          ASSERT_EQ(p[3], 255) << size << ": " << x << "," << r;
          EXPECT_GE(p[0], lastBlue) << size << ": " << x << "," << r;
          lastBlue = p[0];
          ++opaque;
        }
        // Wherever visible, the colours the source has there, never darkened by the edge.
        if (p[3] > 0) {
          EXPECT_EQ(p[1], 80) << size << ": " << x << "," << r;
          EXPECT_EQ(p[2], 30) << size << ": " << x << "," << r;
        }
        // Well outside: transparent.
        if (std::hypot(x - centre, r - centre) > size * 0.5) {
          EXPECT_EQ(p[3], 0) << size << ": " << x << "," << r;
        }
      }
    }
    EXPECT_GT(opaque, size * size / 2);
  }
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

TEST(RowBands, CoverEveryRowOnceAndSplitOnlyLargePictures) {
  struct Case {
    std::int32_t height;
    std::int64_t pixels;
    std::size_t bands;
  };
  const Case cases[] = {{256, kThreadedPixels, 2},
                        {255, kThreadedPixels * 16, 2},
                        {256, kThreadedPixels - 1, 1},
                        {1, kThreadedPixels * 16, 1},
                        {0, kThreadedPixels, 1}};
  for (const Case& c : cases) {
    std::mutex lock;
    std::vector<std::pair<std::int32_t, std::int32_t>> bands;
    std::vector<int> written(std::size_t(c.height), 0);
    ForEachRowBand(c.height, c.pixels, [&](std::int32_t begin, std::int32_t end) {
      const std::lock_guard<std::mutex> hold(lock);
      bands.emplace_back(begin, end);
      for (std::int32_t r = begin; r < end; ++r) ++written[std::size_t(r)];
    });
    EXPECT_EQ(bands.size(), c.bands) << c.height << " rows, " << c.pixels << " pixels";
    EXPECT_EQ(written, std::vector<int>(std::size_t(c.height), 1)) << c.height << " rows";
  }
}

TEST(RowBands, AFailureInEitherBandReachesTheCaller) {
  for (const std::int32_t failing : {0, 200}) {
    std::atomic<int> ended{0};
    EXPECT_THROW(ForEachRowBand(256, kThreadedPixels,
                                [&](std::int32_t begin, std::int32_t end) {
                                  ++ended;
                                  if (begin <= failing && failing < end) throw std::runtime_error("band failed");
                                }),
                 std::runtime_error);
    EXPECT_EQ(ended, 2) << "both bands ran to their end before the throw";
  }
}

TEST(AlphaResample, TwoBandsGiveTheSameAsOneRowAtATime) {
  // Large enough for two threads; soft alpha so that every cut row counts.
  const std::int32_t side = 1100;
  AlphaPixels source(side, side);
  for (std::int32_t r = 0; r < side; ++r) {
    for (std::int32_t x = 0; x < side; ++x) {
      std::uint8_t* p = source.View().Pixel(x, r);
      p[0] = std::uint8_t(x), p[1] = std::uint8_t(r), p[2] = std::uint8_t(x ^ r), p[3] = std::uint8_t((x + 3 * r) / 5);
    }
  }
  for (const std::int32_t width : {24, 48, 256}) {
    const AlphaPixels banded = AlphaResample(source.View(), width);
    AlphaPixels single(banded.Width(), banded.Height());
    AreaResampler resampler(side, side, single.View());
    const auto rows = [&source](std::int32_t first) { return source.View().Pixel(0, first); };
    for (std::int32_t dy = 0; dy < single.Height(); ++dy)
      resampler.WriteRow(dy, rows, source.View().BytesPerScanLine());
    EXPECT_EQ(banded.Bytes(), single.Bytes()) << "to " << width;
  }
}

}  // namespace
}  // namespace quenby::imaging
