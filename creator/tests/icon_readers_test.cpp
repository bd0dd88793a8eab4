// A 7-size icon from the pipeline read by outside tools, natively: icotool
// lists and extracts every image (the 256 one a PNG, the rest bitmaps with a
// mask), ImageMagick decodes what icotool extracted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "creator/core/icon_pipeline.h"
#include "imaging/tests/imagemagick.h"
#include "imaging/tests/picture_fixture.h"
#include "platform/testing/test_paths.h"

namespace quenby::creator {
namespace {

std::string Text(const testing::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(IconReaders, SevenSizeIconWithPngImageReadsBackEverywhere) {
  const quenby::testing::TempFolder folder;
  const auto output = folder / "logo.ico";
  IconSizeChoice choice;
  choice.checked = {true, true, true, true, false, true, false, false, true, true};  // 16-64, 128, 256
  const imaging::AlphaPixels source = testing::Logo(1024);
  ASSERT_EQ(WriteIconFile(source.View(), choice, output).outcome, WriteIconOutcome::Written);

  // Our reader: the 256 image is a PNG, a small one.
  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(output));
  ASSERT_EQ(icon.ImageCount(), 7);
  EXPECT_EQ(icon.ImageWidth(7), 0);
  EXPECT_FALSE(icon.ImageLayoutOf(7).has_value());
  EXPECT_LT(icon.ImageSize(7), 40'000u);

  const std::string listing = Text(testing::CommandOutput("icotool -l " + testing::Quoted(output)));
  for (const char* size : {"16", "24", "32", "48", "64", "128", "256"}) {
    const std::string entry = std::string("--width=") + size + " --height=" + size + " --bit-depth=32";
    EXPECT_NE(listing.find(entry), std::string::npos) << entry << " in\n" << listing;
  }
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 7) << listing;

  const auto extracted = folder / "extracted";
  std::filesystem::create_directory(extracted);
  testing::CommandOutput("icotool -x -o " + testing::Quoted(extracted) + " " + testing::Quoted(output));
  // The PNG as icotool copied it out: every pixel the pipeline made.
  const imaging::AlphaPixels large = MakeIconImage(source.View(), 256, 256);
  const testing::Bytes rgba = testing::ImageMagickRgba(extracted / "logo_7_256x256x32.png");
  ASSERT_EQ(rgba.size(), large.Bytes().size());
  for (std::int32_t y = 0; y < 256; ++y) {
    for (std::int32_t x = 0; x < 256; ++x) {
      const std::uint8_t* ours = large.View().Pixel(x, 255 - y);
      const std::uint8_t* theirs = &rgba[(std::size_t(y) * 256 + x) * 4];
      ASSERT_TRUE(theirs[0] == ours[2] && theirs[1] == ours[1] && theirs[2] == ours[0] && theirs[3] == ours[3])
          << x << ", " << y;
    }
  }
  // The 16 bitmap image: transparent corner, opaque middle.
  const testing::Bytes small = testing::ImageMagickRgba(extracted / "logo_1_16x16x32.png");
  ASSERT_EQ(small.size(), 16u * 16 * 4);
  EXPECT_EQ(small[3], 0);
  EXPECT_EQ(small[(8 * 16 + 8) * 4 + 3], 255);
}

}  // namespace
}  // namespace quenby::creator
