/*
 * Runs the in-place and copying picture operations on tiny hand-made pictures, so that the
 * expected bytes can be worked out on paper. Rows are stored bottom line first; the fixture data,
 * ReadingOrder and the button test's lambda each turn that order round to speak of pictures from
 * the top. Filters write through the view they are given, so a test builds a fresh picture before
 * each one. The last test sends pictures through the BMP encoder and the reader and compares the
 * pixels.
 */
#include "imaging/core/picture_tools.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "imaging/core/bmp_writer.h"
#include "imaging/core/picture_reader.h"
#include "imaging/tests/picture_fixture.h"

namespace quenby::imaging {
namespace {

using testing::AllPixels;
using testing::Bgra;
using testing::MakePicture;
using testing::PixelAt;

// A 3 x 2 picture whose pixels are numbered 1..6 in reading order (top-left
// first) in the blue byte.
AlphaPixels Numbered() {
  // The first triple is the bottom line because row 0 of a view is the lowest. Listing 1, 2, 3
  // first would turn the picture upside down and break the expected orders below.
  return MakePicture(3, 2,
                     {{4, 0, 0, 255},
                      {5, 0, 0, 255},
                      {6, 0, 0, 255},  // bottom line
                      {1, 0, 0, 255},
                      {2, 0, 0, 255},
                      {3, 0, 0, 255}});  // top line
}

// The blue bytes in reading order.
std::vector<int> ReadingOrder(const ConstPixelView& view) {
  std::vector<int> order;
  // Row height - 1 is the top line, so y counts down while x counts up.
  for (std::int32_t y = view.height - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < view.width; ++x) order.push_back(view.Pixel(x, y)[0]);
  }
  return order;
}

TEST(PictureTools, TurnsAndFlips) {
  struct Case {
    int degrees;
    std::int32_t width, height;
    std::vector<int> order;
  };
  // Positive degrees turn clockwise: the left column, read upwards as 4, 1, becomes the top line.
  // A quarter turn swaps 3 x 2 to 2 x 3; -90 and 270 must agree, and 360 gives the picture back.
  const Case cases[] = {
      {90, 2, 3, {4, 1, 5, 2, 6, 3}},  {-90, 2, 3, {3, 6, 2, 5, 1, 4}}, {270, 2, 3, {3, 6, 2, 5, 1, 4}},
      {180, 3, 2, {6, 5, 4, 3, 2, 1}}, {360, 3, 2, {1, 2, 3, 4, 5, 6}},
  };
  const AlphaPixels source = Numbered();
  for (const Case& c : cases) {
    const AlphaPixels turned = RotatePicture(source.View(), c.degrees);
    EXPECT_EQ(turned.Width(), c.width) << c.degrees;
    EXPECT_EQ(turned.Height(), c.height) << c.degrees;
    EXPECT_EQ(ReadingOrder(turned.View()), c.order) << c.degrees;
  }
  // Angles that are not quarter turns are refused, not rounded.
  EXPECT_THROW(RotatePicture(source.View(), 45), std::invalid_argument);

  // The flips change the picture in place, so the second one starts again from a new numbered
  // picture.
  AlphaPixels flipped = Numbered();
  FlipHorizontal(flipped.View());
  EXPECT_EQ(ReadingOrder(flipped.View()), (std::vector<int>{3, 2, 1, 6, 5, 4}));
  flipped = Numbered();
  FlipVertical(flipped.View());
  EXPECT_EQ(ReadingOrder(flipped.View()), (std::vector<int>{4, 5, 6, 1, 2, 3}));
}

TEST(PictureTools, CropsToTheRectangleClippedToThePicture) {
  const AlphaPixels source = Numbered();
  // The rectangle is left, top, width, height, with top counted from the top line. {1, 0, 2, 2}
  // takes columns 1 and 2 of both lines; {-1, -1, 2, 2} overlaps the picture in its top-left pixel
  // alone.
  EXPECT_EQ(ReadingOrder(CropPicture(source.View(), {1, 0, 2, 2}).View()), (std::vector<int>{2, 3, 5, 6}));
  EXPECT_EQ(ReadingOrder(CropPicture(source.View(), {2, 1, 5, 5}).View()), (std::vector<int>{6}));
  EXPECT_EQ(ReadingOrder(CropPicture(source.View(), {-1, -1, 2, 2}).View()), (std::vector<int>{1}));
  // A rectangle wholly outside, or one without width, gives an empty picture and no exception.
  EXPECT_EQ(CropPicture(source.View(), {3, 0, 1, 1}).Width(), 0);
  EXPECT_EQ(CropPicture(source.View(), {0, 0, 0, 2}).Width(), 0);
}

TEST(PictureTools, ColourAdjustmentsKeepAlphaAndClamp) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(const PixelView&);
    Bgra in, out;
  };
  // Brightness is a percentage of 255: -20 subtracts 51, so 10 clamps to 0 and 128 becomes 77.
  // Contrast scales the distance from 128: +50 multiplies it by 1.5 squared, so 100 becomes 128 -
  // 28 x 2.25 = 65. A setting of 500 acts as 100, a factor of 4, which takes 100 to 16. Pure blue
  // weighs 0.114, hence 29.
  const Case cases[] = {
      {"brightness +100",
       [](const PixelView& p) { AdjustBrightness(p, 100); },
       {10, 128, 250, 77},
       {255, 255, 255, 77}},
      {"brightness -20", [](const PixelView& p) { AdjustBrightness(p, -20); }, {10, 128, 250, 77}, {0, 77, 199, 77}},
      {"brightness 0", [](const PixelView& p) { AdjustBrightness(p, 0); }, {10, 128, 250, 77}, {10, 128, 250, 77}},
      {"contrast 0", [](const PixelView& p) { AdjustContrast(p, 0); }, {10, 128, 250, 77}, {10, 128, 250, 77}},
      {"contrast -100", [](const PixelView& p) { AdjustContrast(p, -100); }, {10, 128, 250, 77}, {128, 128, 128, 77}},
      {"contrast +50", [](const PixelView& p) { AdjustContrast(p, 50); }, {100, 128, 150, 77}, {65, 128, 178, 77}},
      {"contrast beyond range",
       [](const PixelView& p) { AdjustContrast(p, 500); },
       {100, 128, 150, 77},
       {16, 128, 216, 77}},
      {"black and white", [](const PixelView& p) { MakeBlackAndWhite(p); }, {255, 0, 0, 9}, {29, 29, 29, 9}},
      {"black and white of grey",
       [](const PixelView& p) { MakeBlackAndWhite(p); },
       {90, 90, 90, 255},
       {90, 90, 90, 255}},
  };
  for (const Case& c : cases) {
    AlphaPixels picture = MakePicture(1, 1, {c.in});
    c.apply(picture.View());
    EXPECT_EQ(PixelAt(picture.View(), 0, 0), c.out) << c.name;
  }
}

TEST(PictureTools, SharpenAndBlurLeaveFlatAreasAsTheyAre) {
  // On equal neighbours sharpening gives 5 x 30 - 4 x 30 = 30, and an average gives 30 too. Ten of
  // the twelve pixels lie on the border, so this also fails if missing neighbours count as black.
  for (void (*filter)(const PixelView&) : {&SharpenPicture, &BlurPicture}) {
    AlphaPixels flat = testing::UniformPicture(4, 3, {30, 60, 90, 255});
    filter(flat.View());
    for (const Bgra& p : AllPixels(flat.View())) EXPECT_EQ(p, (Bgra{30, 60, 90, 255}));
  }
}

TEST(PictureTools, SharpenStrengthensAndBlurSoftensAnEdge) {
  // One bright column in the middle of a dark 3 x 1 picture.
  const auto line = [] { return MakePicture(3, 1, {{50, 50, 50, 255}, {150, 150, 150, 255}, {50, 50, 50, 255}}); };
  AlphaPixels sharp = line();
  SharpenPicture(sharp.View());
  // Up and down neighbours repeat the edge: 5 x 150 - 150 - 150 - 50 - 50.
  EXPECT_EQ(PixelAt(sharp.View(), 1, 0), (Bgra{255, 255, 255, 255}));
  // The left neighbour repeats the edge as well: 5 x 50 - 50 - 50 - 50 - 150 = -50, clamped to 0.
  EXPECT_EQ(PixelAt(sharp.View(), 0, 0), (Bgra{0, 0, 0, 255}));
  AlphaPixels soft = line();
  BlurPicture(soft.View());
  // The results fit weights 1, 2, 1 over 4: (50 + 300 + 50) / 4 = 100 here, and (50 + 100 + 150) /
  // 4 = 75 at the edge, where the pixel stands in for its missing neighbour.
  EXPECT_EQ(PixelAt(soft.View(), 1, 0), (Bgra{100, 100, 100, 255}));
  EXPECT_EQ(PixelAt(soft.View(), 0, 0), (Bgra{75, 75, 75, 255}));
}

TEST(PictureTools, BlurDoesNotDarkenNextToTransparentPixels) {
  AlphaPixels picture = MakePicture(2, 1, {{200, 200, 200, 255}, {0, 0, 0, 0}});
  BlurPicture(picture.View());
  // Colour comes only from the opaque pixel; alpha is blurred.
  EXPECT_EQ(PixelAt(picture.View(), 0, 0), (Bgra{200, 200, 200, 191}));
  // Alpha is 255 / 4 = 63.75, rounded to 64. The pixel is now partly visible, so it must have
  // taken the colour 200 and not its own black.
  EXPECT_EQ(PixelAt(picture.View(), 1, 0), (Bgra{200, 200, 200, 64}));
}

TEST(PictureTools, RaisedButtonLightsTopLeftAndShadesBottomRight) {
  AlphaPixels picture = testing::UniformPicture(24, 24, {100, 100, 100, 255});
  MakeButton3D(picture.View(), 10, 10);
  const ConstPixelView view = picture.View();
  // Counts y from the top, as the light comes from there: y = 0 reads stored row 23.
  const auto topDown = [&](std::int32_t x, std::int32_t y) { return int{PixelAt(view, x, view.height - 1 - y)[0]}; };
  EXPECT_EQ(topDown(0, 12), 177);  // half-way to white at the outer edge
  EXPECT_EQ(topDown(12, 0), 177);
  EXPECT_EQ(topDown(23, 12), 50);  // half-way to black
  EXPECT_EQ(topDown(12, 23), 50);
  EXPECT_GT(topDown(1, 12), topDown(5, 12));  // fading inwards
  EXPECT_EQ(topDown(12, 12), 100);            // the middle is untouched
  EXPECT_EQ(PixelAt(view, 0, 0)[3], 255);
}

TEST(PictureTools, SavedBitmapsReadBackAsTheSamePicture) {
  const AlphaPixels opaque = MakePicture(
      3, 2, {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}, {13, 14, 15, 255}, {16, 17, 18, 255}});
  AlphaPixels seeThrough = opaque;
  // Byte 3 is the alpha of the first stored pixel; a single pixel that is not opaque is enough to
  // ask for 32 bits. The copy must own its pixels, or the opaque picture would change with it.
  seeThrough.View().bits[3] = 0;
  EXPECT_EQ(BmpDepthFor(opaque.View()), 24);
  EXPECT_EQ(BmpDepthFor(seeThrough.View()), 32);
  for (const AlphaPixels* picture : {&opaque, static_cast<const AlphaPixels*>(&seeThrough)}) {
    const int depth = BmpDepthFor(picture->View());
    // Pixel data takes 24 bytes at either depth: two padded rows of 12, or six pixels of 4.
    const std::vector<std::uint8_t> file = EncodeBmp(picture->View(), depth);
    // 3 pixels of 3 bytes pad to 12 a row; 32-bit files keep the alpha bitmap's 58-byte header.
    EXPECT_EQ(file.size(), depth == 24 ? 54u + 24u : 58u + 24u);
    // Offset 28 is the low byte of the bit count: 14 bytes of file header, then 14 into the info
    // header.
    EXPECT_EQ(file[28], depth);
    const AlphaPixels back = ReadPicture(file, ".bmp");
    // A 24-bit file stores no alpha, so the reader has to supply 255 for this to hold.
    EXPECT_EQ(AllPixels(back.View()), AllPixels(picture->View())) << depth;
  }
  EXPECT_THROW(EncodeBmp(opaque.View(), 8), std::invalid_argument);
}

}  // namespace
}  // namespace quenby::imaging
