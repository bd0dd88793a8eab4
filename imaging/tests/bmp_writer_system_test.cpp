// The bitmaps the picture editor saves, as the icon creator loads them back:
// LoadImageW from the file into a DIB section.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>

#include "imaging/core/bmp_writer.h"
#include "imaging/tests/picture_fixture.h"
#include "platform/testing/test_paths.h"
#include "platform/win/handles.h"

namespace quenby::imaging {
namespace {

TEST(BmpWriterOnTheSystem, SavedBitmapsLoadWithTheirPixels) {
  // 3 x 2: odd rows pad to whole words in the 24-bit file.
  const AlphaPixels picture = testing::MakePicture(
      3, 2, {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}, {13, 14, 15, 255}, {16, 17, 18, 128}});
  const testing::TempFolder folder;
  for (const int depth : {24, 32}) {
    SCOPED_TRACE(depth);
    const std::filesystem::path path = folder / ("saved" + std::to_string(depth) + ".bmp");
    const std::vector<std::uint8_t> bytes = EncodeBmp(picture.View(), depth);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadImageW opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // LR_CREATEDIBSECTION keeps the depth of the file instead of converting to that of the
    // display, and leaves the pixels readable through bmBits.
    const GdiBitmap loaded(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    ASSERT_TRUE(loaded);
    DIBSECTION section{};
    // Only a DIB section fills the whole structure; for another bitmap GetObjectW gives back the
    // smaller size of a BITMAP.
    ASSERT_EQ(GetObjectW(loaded.get(), sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 3);
    EXPECT_EQ(section.dsBm.bmHeight, 2);
    EXPECT_EQ(section.dsBm.bmBitsPixel, depth);
    const auto* bits = static_cast<const std::uint8_t*>(section.dsBm.bmBits);
    ASSERT_NE(bits, nullptr);
    for (std::int32_t r = 0; r < 2; ++r) {
      for (std::int32_t x = 0; x < 3; ++x) {
        // Rows are stepped by the stride Windows reports: at 24 bits, 3 pixels take 9 bytes,
        // padded to 12.
        const std::uint8_t* got = bits + r * section.dsBm.bmWidthBytes + x * (depth / 8);
        const std::uint8_t* want = picture.View().Pixel(x, r);
        // At 24 bits only blue, green and red are compared, so the alpha of 128 counts at 32 bits
        // alone.
        EXPECT_EQ(std::vector<int>(got, got + depth / 8), std::vector<int>(want, want + depth / 8)) << x << ", " << r;
      }
    }
  }
}

}  // namespace
}  // namespace quenby::imaging
