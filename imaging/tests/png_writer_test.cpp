// The PNG writer against ImageMagick, which checks every CRC and the
// Adler-32 of the data as it reads.
#include "imaging/core/png_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "imaging/tests/imagemagick.h"
#include "platform/testing/test_paths.h"

namespace quenby::imaging {
namespace {

TEST(PngWriter, ImageMagickReadsEveryPixelBack) {
  const testing::TempFolder folder;
  // 1 x 1; a picture whose data spans several stored blocks of 65,535 bytes.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{150, 120}}) {
    AlphaPixels picture(width, height);
    for (std::int32_t r = 0; r < height; ++r) {
      for (std::int32_t x = 0; x < width; ++x) {
        std::uint8_t* p = picture.View().Pixel(x, r);
        p[0] = std::uint8_t(x), p[1] = std::uint8_t(r), p[2] = std::uint8_t(x * r), p[3] = std::uint8_t(x + 2 * r);
      }
    }
    const auto path = folder / "picture.png";
    testing::WriteFileBytes(path, EncodePng(picture.View()));
    const testing::Bytes rgba = testing::ImageMagickRgba(path);
    ASSERT_EQ(rgba.size(), picture.Bytes().size()) << width << " x " << height;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t* ours = picture.View().Pixel(x, height - 1 - y);
        const std::uint8_t* theirs = &rgba[(std::size_t(y) * width + x) * 4];
        ASSERT_EQ((std::array{theirs[0], theirs[1], theirs[2], theirs[3]}),
                  (std::array{ours[2], ours[1], ours[0], ours[3]}))
            << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace quenby::imaging
