// The PNG writer against ImageMagick, which checks every CRC and the
// Adler-32 of the data as it reads, and whose own zlib level 9 output is the
// measure of size.
#include "imaging/core/png_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <utility>

#include "imaging/tests/imagemagick.h"
#include "imaging/tests/picture_fixture.h"
#include "platform/testing/test_paths.h"

namespace quenby::imaging {
namespace {

using testing::Logo;

void ExpectImageMagickReadsBack(const AlphaPixels& picture, const std::filesystem::path& path) {
  const testing::Bytes rgba = testing::ImageMagickRgba(path);
  ASSERT_EQ(rgba.size(), picture.Bytes().size()) << path;
  for (std::int32_t y = 0; y < picture.Height(); ++y) {
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
      const std::uint8_t* ours = picture.View().Pixel(x, picture.Height() - 1 - y);
      const std::uint8_t* theirs = &rgba[(std::size_t(y) * picture.Width() + x) * 4];
      ASSERT_EQ((std::array{theirs[0], theirs[1], theirs[2], theirs[3]}),
                (std::array{ours[2], ours[1], ours[0], ours[3]}))
          << path << ": " << x << ", " << y;
    }
  }
}

AlphaPixels Noise(int side) {
  AlphaPixels picture(side, side);
  std::mt19937 random(30);
  std::uint8_t* bits = picture.View().bits;
  for (std::size_t i = 0; i < picture.Bytes().size(); ++i) bits[i] = static_cast<std::uint8_t>(random());
  return picture;
}

TEST(PngWriter, ImageMagickReadsEveryPixelBack) {
  const testing::TempFolder folder;
  // 1 x 1; a gradient on which the filters differ from row to row; noise,
  // which deflate cannot shrink and stores as it is.
  AlphaPixels gradient(150, 120);
  for (std::int32_t r = 0; r < 120; ++r) {
    for (std::int32_t x = 0; x < 150; ++x) {
      std::uint8_t* p = gradient.View().Pixel(x, r);
      p[0] = std::uint8_t(x), p[1] = std::uint8_t(r), p[2] = std::uint8_t(x * r), p[3] = std::uint8_t(x + 2 * r);
    }
  }
  const std::pair<const char*, AlphaPixels> pictures[] = {
      {"one.png", Noise(1)}, {"gradient.png", std::move(gradient)}, {"logo.png", Logo(256)}, {"noise.png", Noise(97)}};
  for (const auto& [name, picture] : pictures) {
    const auto path = folder / name;
    testing::WriteFileBytes(path, EncodePng(picture.View()));
    ExpectImageMagickReadsBack(picture, path);
  }
}

TEST(PngWriter, WithinATenthOfZlibsBestOnItsBestFilter) {
  // ImageMagick's -quality 9F writes at zlib level 9 with PNG filter F for
  // every row (0 to 4) or its own choice per row (5); the smallest is the mark.
  const testing::TempFolder folder;
  const std::pair<const char*, AlphaPixels> pictures[] = {{"logo", Logo(256)}, {"small logo", Logo(48)}};
  for (const auto& [name, picture] : pictures) {
    const testing::Bytes ours = EncodePng(picture.View());
    const auto path = folder / "ours.png";
    testing::WriteFileBytes(path, ours);
    std::size_t best = SIZE_MAX;
    for (int filter = 0; filter <= 5; ++filter) {
      const auto theirs = folder / ("theirs" + std::to_string(filter) + ".png");
      testing::CommandOutput("convert " + testing::Quoted(path) + " -strip -quality 9" + std::to_string(filter) +
                             " png32:" + testing::Quoted(theirs));
      best = std::min(best, testing::ReadFileBytes(theirs).size());
    }
    EXPECT_LE(ours.size(), best + best / 10) << name;
    // A PNG image exists to be small: far below the raw pixels.
    EXPECT_LT(ours.size(), picture.Bytes().size() / 8) << name;
  }
}

TEST(PngWriter, NoiseStaysSmallerThanTheSameImageAsABitmap) {
  // An icon's bitmap image of 256 x 256: its header, the colour rows and a
  // mask row of 32 bytes for each row.
  constexpr std::size_t kBitmapImageBytes = 40 + 256 * 256 * 4 + 256 * 32;
  const AlphaPixels noise = Noise(256);
  EXPECT_LT(EncodePng(noise.View()).size(), kBitmapImageBytes);
}

}  // namespace
}  // namespace quenby::imaging
