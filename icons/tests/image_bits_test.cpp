/*
 * Pins down where IconFile places colour and mask rows inside an image's block, and when it must
 * leave the block alone. Images come from AddImages or from a generated .ico file; ImageLayoutOf
 * gives the offsets, and ImageData shows the bytes that the copies leave. Image numbers start at
 * 1, and a block without a layout must come through both copy calls unchanged.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "icons/core/icon_file.h"
#include "icons/tests/ico_bytes.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;

// Values wrap after 255, so a seed of 200 runs up to 255 and goes on from 0. Neighbouring bytes
// differ, which exposes a copy shifted by one.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  std::iota(bytes.begin(), bytes.end(), seed);
  return bytes;
}

// Checks that `block` holds `rows` at `offset` and is unchanged everywhere else.
void ExpectCopiedAt(const Bytes& before, std::span<const std::uint8_t> block, const Bytes& rows, std::size_t offset) {
  ASSERT_EQ(block.size(), before.size());
  for (std::size_t i = 0; i < block.size(); ++i) {
    const bool inside = i >= offset && i < offset + rows.size();
    ASSERT_EQ(block[i], inside ? rows[i - offset] : before[i]) << "byte " << i;
  }
}

TEST(ImageBitsTest, CopiesLandAtTheColourAndMaskOffsets) {
  struct Case {
    int width, height, bits;
    std::size_t colourOffset, colourLength, maskOffset, maskLength;
  };
  // For 16 x 16 at 4 bits, the 40-byte header and 16 colours of 4 bytes put the colour rows at
  // 104; 16 rows of 8 bytes end at 232, where the mask's 16 padded rows of 4 bytes begin. The 0 x
  // 0 image still has a layout, with both lengths 0.
  for (const Case c :
       {Case{32, 32, 32, 40, 4096, 4136, 128}, Case{16, 16, 4, 104, 128, 232, 64},
        Case{48, 48, 8, 1064, 2304, 3368, 384}, Case{16, 16, 1, 48, 64, 112, 64}, Case{0, 0, 32, 40, 0, 40, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.bits));
    IconFile icon;
    icon.AddImages(c.width, c.height, c.bits);
    const auto layout = icon.ImageLayoutOf(1);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->colourOffset, c.colourOffset);
    EXPECT_EQ(layout->colourLength, c.colourLength);
    EXPECT_EQ(layout->maskOffset, c.maskOffset);
    EXPECT_EQ(layout->maskLength, c.maskLength);

    const auto block = icon.ImageData(1);
    Bytes before(block.begin(), block.end());
    const Bytes colour = Pattern(c.colourLength, 3);
    icon.SetImageBits(1, colour.data());
    ExpectCopiedAt(before, icon.ImageData(1), colour, c.colourOffset);

    // The span was taken before the colour copy, so this relies on that copy writing in place. The
    // snapshot must hold the new colour rows, or the mask check would report them as changes.
    before.assign(block.begin(), block.end());
    const Bytes mask = Pattern(c.maskLength, 200);
    icon.SetMaskBits(1, mask.data());
    ExpectCopiedAt(before, icon.ImageData(1), mask, c.maskOffset);
  }
}

TEST(ImageBitsTest, BadIndexesAndBlocksCopyNothing) {
  const Bytes rows(1 << 16, 0xEE);
  // Headers that claim more rows (or wider rows, or a larger colour table)
  // than their blocks hold, a top-down height, and a PNG stream.
  const std::vector<Bytes> blocks = {testing::BitmapBlock(32, 64, 32, 100),
                                     testing::BitmapBlock(0x7FFFFFFF, 64, 32, 4096),
                                     testing::BitmapBlock(32, 0x7FFFFFFF, 32, 4096),
                                     testing::BitmapBlock(16, 32, 8, 400, 0xFFFFFFFF),
                                     testing::BitmapBlock(16, -32, 32, 4096),
                                     testing::PngBlock(5000),
                                     Bytes(20, 0)};
  std::vector<testing::IcoImage> images;
  for (const Bytes& b : blocks) images.push_back({{16, 16, 0, 0, 1, 32, 0, 0}, b});
  quenby::testing::TempFolder temp;
  testing::WriteFile(temp / "hostile.ico", testing::IcoFile(images));
  IconFile icon;
  // Loading has to accept these blocks: the refusal under test comes later, image by image.
  ASSERT_TRUE(icon.LoadIcon(temp / "hostile.ico"));
  for (int n = 1; n <= icon.ImageCount(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(icon.ImageLayoutOf(n).has_value());
    icon.SetImageBits(n, rows.data());
    icon.SetMaskBits(n, rows.data());
    const auto block = icon.ImageData(n);
    EXPECT_EQ(Bytes(block.begin(), block.end()), blocks[static_cast<std::size_t>(n - 1)]);
  }
  for (int n : {0, -1, icon.ImageCount() + 1}) {
    icon.SetImageBits(n, rows.data());
    icon.SetMaskBits(n, rows.data());
  }
}

TEST(ImageBitsTest, MaskOffsetTakesTheEntryHeight) {
  // A 16-wide 32-bit block whose entry says 8 rows but whose header says 16.
  Bytes block = testing::BitmapBlock(16, 32, 32, 16 * 64 + 16 * 4);
  quenby::testing::TempFolder temp;
  testing::WriteFile(temp / "tall.ico", testing::IcoFile({{{16, 8, 0, 0, 1, 32, 0, 0}, block}}));
  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(temp / "tall.ico"));
  const auto layout = icon.ImageLayoutOf(1);
  ASSERT_TRUE(layout.has_value());
  // The colour length follows the header's 16 rows, but the mask offset counts the entry's 8: 40 +
  // 8 * 64 = 552, inside the colour rows that run from 40 to 1064.
  EXPECT_EQ(layout->colourLength, 16u * 64);
  EXPECT_EQ(layout->maskOffset, 40u + 8 * 64);
  EXPECT_EQ(layout->maskLength, 16u * 4);
}

}  // namespace
}  // namespace quenby::icons
