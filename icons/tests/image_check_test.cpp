/*
 * Feeds CheckImage an image block with its directory entry and expects a single ImageFault back,
 * the first that applies when a block breaks several rules. Small builders make blocks that are
 * exactly long enough; patches then change header fields or the length, so that a case shows which
 * rule caught it. Two further tests run the check over loaded sample icons and over images that
 * IconFile makes, which ties the rules to what the icon model reads and creates.
 */
#include "icons/core/image_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "icons/core/icon_file.h"
#include "icons/tests/ico_bytes.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::BitmapBlock;
using testing::Bytes;

// A bitmap block exactly as long as its header, table, colour and mask rows need.
Bytes Bitmap(int side, std::uint16_t bits, std::uint32_t clrUsed = 0) {
  // An explicit count wins; otherwise depths up to 8 bits get a full table, such as 16 entries at
  // 4 bits, and deeper ones get none.
  const std::uint64_t table = clrUsed != 0 ? clrUsed : bits <= 8 ? 1u << bits : 0;
  // Colour and mask rows are each padded to 4 bytes. At side 16 and 32 bits this gives 16 * (64 +
  // 4) = 1088, so the block with its header is 1128 bytes long.
  const std::uint64_t rows = side * (RowSize(std::uint64_t(side) * bits) + RowSize(side));
  return BitmapBlock(side, 2 * side, bits, 4 * table + rows, clrUsed);
}

// A PNG stream: signature, IHDR of that size, then an IEND chunk.
Bytes Png(std::uint32_t width, std::uint32_t height) {
  // The chunk length sits at bytes 8 to 11 and the chunk name at 12 to 15, where the IHDR cases
  // apply their patches.
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t side : {width, height}) {
    // PNG stores the high byte first, unlike the bitmap header: 313 becomes 0, 0, 1, 57.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(side >> shift));
  }
  // The four bytes after the IHDR fields are a fixed CRC whatever the size, and no pixel data
  // follows. Such streams are expected to pass, so the check can't depend on a matching CRC or on
  // decoding.
  png.insert(png.end(),
             {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  return png;
}

// A side of 0 is how an entry writes 256, as its size fields are one byte wide.
IconDirEntry Entry(std::uint8_t side, std::uint16_t bits, std::uint8_t colours = 0, std::uint16_t planes = 1) {
  IconDirEntry e;
  e.bWidth = e.bHeight = side;
  e.bColorCount = colours;
  e.wPlanes = planes;
  e.wBitCount = bits;
  return e;
}

// Taking the block by value gives the patch a copy to change, so alpha16 stays sound for later
// cases. The patch gets a bare pointer and must itself stay within the block.
Bytes With(Bytes block, const std::function<void(std::uint8_t*)>& patch) {
  patch(block.data());
  return block;
}

// Cut to `length`, or grown with zeros to it.
Bytes Cut(Bytes block, std::size_t length) {
  block.resize(length);
  return block;
}

struct Case {
  std::string what;
  Bytes block;
  IconDirEntry entry;
  ImageFault fault;
};

TEST(ImageCheckTest, EachBlockGetsTheFaultOfItsFirstLie) {
  const Bytes alpha16 = Bitmap(16, 32);
  // The patch captures by value because these parameters are gone when it runs. Offsets follow
  // BITMAPINFOHEADER: 4 width, 8 doubled height, 12 planes, 14 bits, 16 compression, 32 colours
  // used.
  auto field32 = [](std::size_t offset, std::uint32_t value) {
    return [=](std::uint8_t* h) { WriteU32(h + offset, value); };
  };
  auto field16 = [](std::size_t offset, std::uint16_t value) {
    return [=](std::uint8_t* h) { WriteU16(h + offset, value); };
  };
  // Entries are chosen so that the intended fault is reported first: the 2-bit case has an entry
  // of 0 bits, which claims no depth. Limits are met exactly: 257 colours at 32 bits is a bad
  // count, while 256 is allowed but needs 40 + 1024 + 1024 bytes where only 1128 exist, so the
  // colours fall outside.
  const std::vector<Case> cases = {
      {"16 x 16 at 32 bits", alpha16, Entry(16, 32), ImageFault::None},
      {"an entry of zeros but its size", alpha16, Entry(16, 0, 0, 0), ImageFault::None},
      {"room to spare after the mask", Cut(alpha16, alpha16.size() + 100), Entry(16, 32), ImageFault::None},
      {"16 colours", Bitmap(16, 4), Entry(16, 4, 16), ImageFault::None},
      {"a table of 2 at 4 bits", Bitmap(16, 4, 2), Entry(16, 4, 2), ImageFault::None},
      {"256 colours, shown as 0", Bitmap(48, 8), Entry(48, 8), ImageFault::None},
      {"1 bit", Bitmap(16, 1), Entry(16, 1, 2), ImageFault::None},
      {"24 bits, rows padded", Bitmap(24, 24), Entry(24, 24), ImageFault::None},
      {"256 x 256 bitmap, entry 0", Bitmap(256, 32), Entry(0, 32), ImageFault::None},
      {"256 x 256 PNG, entry 0", Png(256, 256), Entry(0, 32), ImageFault::None},
      {"48 x 48 PNG", Png(48, 48), Entry(48, 32), ImageFault::None},
      {"194 x 313 PNG, entry 0", Png(194, 313), Entry(0, 32), ImageFault::None},
      {"entry 0 for 16 pixels", alpha16, Entry(0, 32), ImageFault::None},

      {"shorter than its header", Cut(alpha16, 39), Entry(16, 32), ImageFault::CutShort},
      {"empty", {}, Entry(16, 32), ImageFault::CutShort},
      {"a PNG cut inside IHDR", Cut(Png(16, 16), 30), Entry(16, 32), ImageFault::CutShort},
      {"a V5 header", With(alpha16, field32(0, 124)), Entry(16, 32), ImageFault::UnknownHeader},
      {"a core header", With(alpha16, field32(0, 12)), Entry(16, 32), ImageFault::UnknownHeader},
      {"a PNG whose first chunk is no IHDR", With(Png(16, 16), [](std::uint8_t* p) { p[12] = 'X'; }), Entry(16, 32),
       ImageFault::UnknownHeader},
      {"a PNG with a long IHDR", With(Png(16, 16), [](std::uint8_t* p) { p[11] = 200; }), Entry(16, 32),
       ImageFault::UnknownHeader},
      {"width 0", With(alpha16, field32(4, 0)), Entry(16, 32), ImageFault::BadSize},
      {"top-down rows", With(alpha16, field32(8, static_cast<std::uint32_t>(-32))), Entry(16, 32), ImageFault::BadSize},
      {"an odd double height", With(alpha16, field32(8, 33)), Entry(16, 32), ImageFault::BadSize},
      {"a width of 2^31 - 1", With(alpha16, field32(4, 0x7FFFFFFF)), Entry(0, 32), ImageFault::BadSize},
      {"a PNG 0 pixels wide", Png(0, 16), Entry(16, 32), ImageFault::BadSize},
      {"a PNG of 5000 pixels", Png(5000, 5000), Entry(0, 32), ImageFault::BadSize},
      {"an entry twice as wide", alpha16, Entry(32, 32), ImageFault::SizeDisagrees},
      {"a height not doubled", With(alpha16, field32(8, 16)), Entry(16, 32), ImageFault::SizeDisagrees},
      {"a PNG larger than its entry", Png(256, 256), Entry(48, 32), ImageFault::SizeDisagrees},
      {"two planes", With(alpha16, field16(12, 2)), Entry(16, 0, 0, 0), ImageFault::BadPlanes},
      {"2 bits", With(alpha16, field16(14, 2)), Entry(16, 0), ImageFault::BadBitCount},
      {"0 bits", With(alpha16, field16(14, 0)), Entry(16, 0), ImageFault::BadBitCount},
      {"bit fields", With(alpha16, field32(16, 3)), Entry(16, 32), ImageFault::Compressed},
      {"embedded PNG compression", With(alpha16, field32(16, 5)), Entry(16, 32), ImageFault::Compressed},
      {"17 colours at 4 bits", With(Bitmap(16, 4), field32(32, 17)), Entry(16, 4), ImageFault::BadColourCount},
      {"257 colours at 32 bits", With(alpha16, field32(32, 257)), Entry(16, 32), ImageFault::BadColourCount},
      {"an entry of 8 bits", alpha16, Entry(16, 8), ImageFault::DepthDisagrees},
      {"an entry of 2 planes", alpha16, Entry(16, 32, 0, 2), ImageFault::DepthDisagrees},
      {"an entry of 2 colours", Bitmap(16, 4), Entry(16, 4, 2), ImageFault::DepthDisagrees},
      {"32 bits claimed over 4-bit rows",
       With(Bitmap(16, 4),
            [](std::uint8_t* h) {
              // The block stays 40 + 64 + 16 * 12 = 296 bytes long, while 32-bit rows would have
              // to reach 40 + 16 * 64 = 1064. A colour count of 0 keeps a table out of that sum.
              WriteU16(h + 14, 32);
              WriteU32(h + 32, 0);
            }),
       Entry(16, 32), ImageFault::ColoursOutside},
      {"a table of 256 over 32-bit rows", With(alpha16, field32(32, 256)), Entry(16, 32), ImageFault::ColoursOutside},
      {"a colour row short", Cut(alpha16, 40 + 1023), Entry(16, 32), ImageFault::ColoursOutside},
      {"a mask byte short", Cut(alpha16, alpha16.size() - 1), Entry(16, 32), ImageFault::MaskOutside},
      {"a table of 256 at 8 bits with no room for the mask", Cut(Bitmap(48, 8), 40 + 1024 + 48 * 48), Entry(48, 8),
       ImageFault::MaskOutside},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckImage(c.block, c.entry), c.fault) << c.what;
  }
}

// Every image of the icons the tests draw from, bitmaps and PNG alike, passes.
TEST(ImageCheckTest, OurTestIconsPass) {
  for (const char* name : {"four_bit.ico", "alpha.ico", "mixed.ico"}) {
    IconFile icon;
    ASSERT_TRUE(icon.LoadIcon(quenby::testing::BinaryPath(std::string("icons/tests/data/") + name))) << name;
    for (int n = 1; n <= icon.ImageCount(); ++n) {
      EXPECT_EQ(CheckImage(icon.ImageData(n), icon.Entry(n)), ImageFault::None) << name << " image " << n;
    }
  }
}

// The images the icon model makes itself pass, at every size and depth it offers.
TEST(ImageCheckTest, NewImagesPass) {
  IconFile icon;
  // A side of 33 needs row padding at 1 bit (5 bytes become 8), and 254 makes the height side + 1
  // equal 255, the largest an entry can state directly. The unequal sides would expose a swap of
  // width and height.
  for (int side : {1, 16, 33, 254}) {
    for (int bits : {1, 4, 8, 24, 32}) icon.AddImages(side, side, bits);
    for (int colours : {2, 16, 256}) icon.AddImage(side, side + 1, colours);
  }
  for (int n = 1; n <= icon.ImageCount(); ++n) {
    EXPECT_EQ(CheckImage(icon.ImageData(n), icon.Entry(n)), ImageFault::None) << "image " << n;
  }
}

}  // namespace
}  // namespace quenby::icons
