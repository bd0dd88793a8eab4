/*
 * Checks byte by byte, reading numbers little-endian, the two headers that stand before the pixels
 * of a saved bitmap.
 */
#include "imaging/core/bitmap_file.h"

#include <gtest/gtest.h>

namespace quenby::imaging {
namespace {

std::uint32_t Read32(const std::uint8_t* p) {
  // The top byte is widened before its shift, as 0x80 or more would reach the sign bit of an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

TEST(BitmapFile, InfoHeaderDescribesBottomUp32BitPicture) {
  const auto info = BitmapInfoBytes(2, 2);
  EXPECT_EQ(Read32(&info[0]), 40u);
  EXPECT_EQ(Read32(&info[4]), 2u);
  EXPECT_EQ(Read32(&info[8]), 2u);
  EXPECT_EQ(info[12] | (info[13] << 8), 1);
  EXPECT_EQ(info[14] | (info[15] << 8), 32);
  EXPECT_EQ(Read32(&info[16]), 0u);
  EXPECT_EQ(Read32(&info[20]), 16u);
  for (std::size_t i = 24; i < info.size(); ++i) EXPECT_EQ(info[i], 0) << "byte " << i;
}

TEST(BitmapFile, FileHeaderPutsPixelsAfterTheZeroColourEntry) {
  // A 2 x 2 picture saves as 74 bytes with its pixels at 58.
  const auto header = BitmapFileHeaderBytes(16);
  EXPECT_EQ(header[0], 'B');
  EXPECT_EQ(header[1], 'M');
  // 14 bytes of file header, 40 of info header and 4 of colour entry make 58; 16 pixel bytes make
  // 74.
  EXPECT_EQ(Read32(&header[2]), 74u);
  EXPECT_EQ(Read32(&header[6]), 0u);
  EXPECT_EQ(Read32(&header[10]), 58u);
}

}  // namespace
}  // namespace quenby::imaging
