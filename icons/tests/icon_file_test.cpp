/*
 * Tests the icon container without any drawing: images are added, removed, copied, loaded and
 * saved, and the entries, offsets and block bytes are compared with values worked out by hand or
 * with files built by IcoFile. Raised hands back the error of a failing call so that its number,
 * text and source can be checked. StateOf snapshots taken before and after show whether a refused
 * call changed anything.
 */
#include "icons/core/icon_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "icons/tests/allocation_limit.h"
#include "icons/tests/ico_bytes.h"
#include "platform/core/error.h"
#include "platform/testing/raised_error.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::IcoFile;
using testing::Raised;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// A deep copy of what an icon file would hold, compared field by field. The file name and resource
// ID are not part of it, so two icons from different paths can be equal.
struct IconState {
  IconDir header;
  std::vector<IconDirEntry> entries;
  std::vector<Bytes> images;
  bool operator==(const IconState&) const = default;
};

// Image indexes start at 1. The block bytes are copied out because ImageData only gives a view,
// which later changes to the icon would alter or invalidate.
IconState StateOf(const IconFile& icon) {
  IconState s{icon.Header(), {}, {}};
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    s.entries.push_back(icon.Entry(i));
    const auto data = icon.ImageData(i);
    s.images.emplace_back(data.begin(), data.end());
  }
  return s;
}

class IconFileTest : public ::testing::Test {
 protected:
  // The program name is the first part of every error source checked here, as in
  // "Tessera.IconFile", so it must be set before anything is raised.
  void SetUp() override { SetProgramName("Tessera"); }
  TempFolder temp_;
};

// A block is a 40-byte header, the colour table, the colour rows and the mask rows, with each row
// padded to 4 bytes. For 16 x 16 at 4 bits that is 40 + 64 + 128 + 64 = 296; for 32 x 32 at 32
// bits it is 40 + 4096 + 128 = 4264. The expected offset 22 is the 6-byte header plus one 16-byte
// entry.
TEST_F(IconFileTest, AddImagesBuildsEntryHeaderAndStandardColourTable) {
  struct Case {
    int width, height, bits;
    std::uint32_t bytes;
    std::uint8_t colourCount;
  };
  for (const Case c : {Case{32, 32, 32, 4264, 0}, Case{16, 16, 4, 296, 16}, Case{16, 16, 1, 176, 2},
                       Case{48, 48, 8, 40 + 1024 + 48 * 48 + 48 * 8, 0}, Case{24, 24, 24, 40 + 24 * 72 + 24 * 4, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.bits));
    IconFile icon;
    EXPECT_EQ(icon.AddImages(c.width, c.height, c.bits), 1);
    EXPECT_EQ(icon.Header().idType, 1);
    const IconDirEntry expected{static_cast<std::uint8_t>(c.width),
                                static_cast<std::uint8_t>(c.height),
                                c.colourCount,
                                0,
                                1,
                                static_cast<std::uint16_t>(c.bits),
                                c.bytes,
                                22};
    EXPECT_EQ(icon.Entry(1), expected);
    const auto block = icon.ImageData(1);
    ASSERT_EQ(block.size(), c.bytes);
    EXPECT_EQ(ReadU32(block.data()), 40u);
    EXPECT_EQ(ReadU32(block.data() + 4), static_cast<std::uint32_t>(c.width));
    // The stored height is doubled because it covers the colour rows and the mask rows.
    EXPECT_EQ(ReadU32(block.data() + 8), static_cast<std::uint32_t>(2 * c.height));
    EXPECT_EQ(ReadU16(block.data() + 12), 1);
    EXPECT_EQ(ReadU16(block.data() + 14), c.bits);
    // The remaining header fields, among them the image size and the number of colours used, stay
    // zero.
    for (int at = 16; at < 40; ++at) EXPECT_EQ(block[at], 0) << at;
  }
}

// The 8-bit table holds the 16 basic colours and then a 5 x 5 x 5 cube in steps of 51. A cube
// entry is 16 + 25 * red + 5 * green + blue, each from 0 to 4: entry 41 is red 1, and entry 140 =
// 16 + 100 + 20 + 4 is 204 in all three. The cube ends there, which leaves 141 to 255 black. Bytes
// are in blue, green, red order.
TEST_F(IconFileTest, ColourTablesFollowTheProgramsOwnOrder) {
  IconFile icon;
  icon.AddImages(16, 16, 1);
  icon.AddImages(16, 16, 4);
  icon.AddImages(16, 16, 8);
  auto entryAt = [&](int image, int entry) {
    const auto b = icon.ImageData(image).subspan(40 + 4 * entry, 4);
    return Bytes(b.begin(), b.end());
  };
  EXPECT_EQ(entryAt(1, 0), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(entryAt(1, 1), (Bytes{0xFF, 0xFF, 0xFF, 0}));
  EXPECT_EQ(entryAt(2, 1), (Bytes{0x00, 0x80, 0x00, 0}));  // dark green, not dark red
  EXPECT_EQ(entryAt(2, 6), (Bytes{0x80, 0x00, 0x00, 0}));
  EXPECT_EQ(entryAt(2, 7), (Bytes{0xC0, 0xC0, 0xC0, 0}));
  EXPECT_EQ(entryAt(3, 15), (Bytes{0xFF, 0xFF, 0xFF, 0}));
  EXPECT_EQ(entryAt(3, 16), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(entryAt(3, 17), (Bytes{51, 0, 0, 0}));  // blue is the inner loop
  EXPECT_EQ(entryAt(3, 21), (Bytes{0, 51, 0, 0}));
  EXPECT_EQ(entryAt(3, 41), (Bytes{0, 0, 51, 0}));
  EXPECT_EQ(entryAt(3, 140), (Bytes{204, 204, 204, 0}));
  for (int e = 141; e < 256; ++e) EXPECT_EQ(entryAt(3, e), (Bytes{0, 0, 0, 0})) << e;
}

TEST_F(IconFileTest, AddingImagesKeepsBlocksBackToBack) {
  IconFile icon;
  icon.AddImages(16, 16, 4);
  EXPECT_EQ(icon.AddImages(32, 32, 32), 2);
  // The first block follows the header and two entries: 6 + 2 * 16 = 38. Adding a third image
  // inserts another 16-byte entry before the blocks, which moves them all up and makes this offset
  // 54.
  EXPECT_EQ(icon.Entry(1).dwImageOffset, 38u);
  EXPECT_EQ(icon.Entry(2).dwImageOffset, 38u + 296u);
  icon.AddImages(48, 48, 8);
  EXPECT_EQ(icon.Entry(1).dwImageOffset, 54u);
  EXPECT_EQ(icon.Entry(3).dwImageOffset, 54u + 296u + 4264u);
  EXPECT_EQ(icon.IconIndex(32, 32, 32), 2);
  // The bit depth is part of the match: a 48 x 48 image exists, but at 8 bits, so the answer is 0,
  // which means not found.
  EXPECT_EQ(icon.IconIndex(48, 48, 32), 0);
}

TEST_F(IconFileTest, RefusedAdditionsLeaveTheIconAsItWas) {
  IconFile icon;
  icon.AddImages(16, 16, 4);
  icon.AddImages(32, 32, 32);
  const IconState before = StateOf(icon);

  const ObjectError duplicate = Raised([&] { icon.AddImages(32, 32, 32); });
  EXPECT_EQ(duplicate.Number(), ObjectErrorNumber(1049));
  EXPECT_EQ(duplicate.Description(), "Icon already exists.");
  EXPECT_EQ(duplicate.Source(), "Tessera.IconFile");
  // AddImage takes a number of colours, not bits. 16 colours are 4 bits, so this collides with the
  // first image.
  EXPECT_EQ(Raised([&] { icon.AddImage(16, 16, 16); }).Number(), ObjectErrorNumber(1049));

  // Width and height are single bytes in the directory, so 256, 300 and -1 do not fit. A depth of
  // 33 bits is refused with the same error.
  for (auto [w, h, bits] :
       {std::tuple{256, 256, 32}, std::tuple{-1, 16, 32}, std::tuple{16, 300, 4}, std::tuple{16, 16, 33}}) {
    EXPECT_EQ(Raised([&] { icon.AddImages(w, h, bits); }).Number(), kErrorOverflow);
  }
  EXPECT_EQ(Raised([&] { icon.AddImage(256, 16, 16); }).Number(), kErrorOverflow);
  // Covers all the failures above at once: none of them may leave behind an entry, a block or a
  // shifted offset.
  EXPECT_EQ(StateOf(icon), before);
}

// The colour count decides the bit depth: 2 gives 1 bit, 16 gives 4 bits and 0 gives 24 bits.
TEST_F(IconFileTest, AddImageIsKeyedByColourCount) {
  IconFile icon;
  icon.AddImage(16, 16, 2);
  icon.AddImage(16, 16, 16);
  icon.AddImage(32, 32, 0);
  EXPECT_EQ(icon.Entry(1).wBitCount, 1);
  EXPECT_EQ(icon.Entry(1).bColorCount, 2);
  EXPECT_EQ(icon.Entry(2).wBitCount, 4);
  EXPECT_EQ(icon.Entry(2).dwBytesInRes, 296u);
  EXPECT_EQ(icon.Entry(3).wBitCount, 24);
  // At 24 bits a row of 32 pixels takes 96 bytes, and there is no colour table.
  EXPECT_EQ(icon.Entry(3).dwBytesInRes, 40u + 32 * 96 + 32 * 4);
  // Each new block goes after the block with the largest offset.
  EXPECT_EQ(icon.Entry(3).dwImageOffset, icon.Entry(2).dwImageOffset + 296);
  // The 4-bit table stays all zero; the 1-bit one has its white entry.
  const auto fourBit = icon.ImageData(2).subspan(40, 64);
  EXPECT_TRUE(std::all_of(fourBit.begin(), fourBit.end(), [](std::uint8_t b) { return b == 0; }));
  // Byte 44 is the start of table entry 1: the 40-byte header plus one 4-byte entry.
  EXPECT_EQ(icon.ImageData(1)[44], 0xFF);
}

TEST_F(IconFileTest, RemoveImageShiftsTheOffsetsOfTheOthers) {
  IconFile icon;
  icon.AddImages(16, 16, 4);
  icon.AddImages(32, 32, 32);
  icon.AddImages(16, 16, 1);
  const std::uint32_t second = icon.Entry(2).dwImageOffset;
  const std::uint32_t third = icon.Entry(3).dwImageOffset;
  icon.RemoveImage(1);
  ASSERT_EQ(icon.ImageCount(), 2);
  // Both later blocks lie behind the removed entry and the removed block, so their offsets fall by
  // 16 + 296. The second image goes from 54 + 296 = 350 to 38.
  EXPECT_EQ(icon.Entry(1).dwImageOffset, second - 16 - 296);
  EXPECT_EQ(icon.Entry(2).dwImageOffset, third - 16 - 296);
  EXPECT_EQ(icon.Entry(1).dwImageOffset, 38u);
  EXPECT_EQ(icon.Entry(1).wBitCount, 32);
  // With two images left, index 3 is out of range and raises an error; the leniency shown further
  // down applies only to an icon holding a single image.
  EXPECT_EQ(Raised([&] { icon.RemoveImage(3); }).Number(), kErrorSubscriptOutOfRange);

  icon.RemoveImage(2);
  icon.RemoveImage(7);  // an icon with one image empties whatever the index
  EXPECT_EQ(icon.ImageCount(), 0);
}

TEST_F(IconFileTest, PropertiesReadTheEntries) {
  struct Case {
    std::uint8_t colourCount;
    std::uint16_t bits;
    double colours;
    bool alpha;
  };
  // A non-zero colour count in the entry wins over the bit depth, so 16 with 8 bits gives 16.
  // Otherwise the result is two to the power of the depth, and a depth of 0 gives 1. The alpha
  // flag is false at 24 bits and true at 32 and above.
  const std::vector<Case> cases = {{0, 8, 256, false},
                                   {16, 8, 16, false},
                                   {0, 24, 16777216.0, false},
                                   {0, 32, 4294967296.0, true},
                                   {0, 0, 1, false},
                                   // Past a double's range: the largest power of two it holds.
                                   {0, 1023, std::ldexp(1.0, 1023), true},
                                   {0, 1024, std::ldexp(1.0, 1023), true},
                                   {0, 65535, std::ldexp(1.0, 1023), true}};
  std::vector<testing::IcoImage> images;
  // Ten bytes of 1 are no valid bitmap, which shows that these properties come from the directory
  // entries and not from the blocks.
  for (const Case& c : cases) images.push_back({{16, 16, c.colourCount, 0, 1, c.bits, 0, 0}, Bytes(10, 1)});
  WriteFile(temp_ / "props.ico", IcoFile(images));
  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(temp_ / "props.ico"));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int n = static_cast<int>(i + 1);
    EXPECT_EQ(icon.ImageColourCount(n), cases[i].colours) << n;
    EXPECT_EQ(icon.ImageHasAlphaChannel(n), cases[i].alpha) << n;
    EXPECT_EQ(icon.ImageSize(n), 10u);
    EXPECT_EQ(icon.ImageWidth(n), 16);
  }
  EXPECT_EQ(Raised([&] { icon.ImageWidth(0); }).Number(), kErrorSubscriptOutOfRange);
  EXPECT_EQ(Raised([&] { icon.ImageSize(9); }).Number(), kErrorSubscriptOutOfRange);
}

// In turn: a count of zero, a bitmap signature, the cursor type 2, a header cut to three bytes,
// the count 0xFFFF that reads as -1 in a signed 16-bit field, and a file that does not exist. None
// of them raises an error; each just returns false.
TEST_F(IconFileTest, FilesThatAreNotIconsLoadAsFalseAndLeaveAnEmptyIcon) {
  WriteFile(temp_ / "empty.ico", {0, 0, 1, 0, 0, 0});
  WriteFile(temp_ / "bitmap.bmp", {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0});
  WriteFile(temp_ / "cursor.cur", IcoFile({{{16, 16, 0, 0, 1, 32, 0, 0}, Bytes(40)}}, -1, 2));
  WriteFile(temp_ / "short", {0, 0, 1});
  WriteFile(temp_ / "negative.ico", {0, 0, 1, 0, 0xFF, 0xFF});
  for (const char* name : {"empty.ico", "bitmap.bmp", "cursor.cur", "short", "negative.ico", "missing.ico"}) {
    SCOPED_TRACE(name);
    IconFile icon;
    // The icon starts with an image, so the zero count below proves that a failed load also clears
    // the old contents.
    icon.AddImages(16, 16, 4);
    EXPECT_FALSE(icon.LoadIcon(temp_ / name));
    EXPECT_EQ(icon.ImageCount(), 0);
    EXPECT_EQ(icon.Header().idType, 0);
    EXPECT_EQ(icon.Filename(), temp_ / name);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(icon.ResourceID()));
    // The emptied icon can be used again: the type that was reset to 0 does not get in the way,
    // and the first block lands at 6 + 16 = 22.
    EXPECT_EQ(icon.AddImages(32, 32, 32), 1);
    EXPECT_EQ(icon.Entry(1).dwImageOffset, 22u);
  }
}

TEST_F(IconFileTest, CorruptFilesRaiseLoadErrorsWithoutAllocatingWhatTheyClaim) {
  const Bytes block = testing::BitmapBlock(16, 32, 4, 64 + 128 + 64);
  const IconDirEntry e16{16, 16, 16, 0, 1, 4, 0, 0};
  Bytes cutDirectory = IcoFile({{e16, block}, {e16, block}, {e16, block}});
  // Keeps two and a half of the three entries that the header declares.
  cutDirectory.resize(6 + 16 * 2 + 8);
  Bytes cutImage = IcoFile({{e16, block}, {e16, block}});
  // Only the last byte of the last block is missing, the smallest cut that must be noticed.
  cutImage.pop_back();
  Bytes fourGigabytes = IcoFile({{e16, Bytes(50)}});
  // Offset 6 + 8 is the size field of the first entry.
  WriteU32(fourGigabytes.data() + 6 + 8, 0xFFFFFFFFu);
  Bytes pastEnd = IcoFile({{e16, Bytes(50)}});
  // Offset 6 + 12 is the block offset of the first entry. Added to the 50-byte size in 32 bits,
  // 0xFFFFFFF0 wraps round to 34, which would look like a place inside the file, so a bounds check
  // has to avoid that sum.
  WriteU32(pastEnd.data() + 6 + 12, 0xFFFFFFF0u);
  // The count is 0x7FFF = 32767, whose entries alone would need 524272 bytes; the file has 100.
  Bytes hugeCount = {0, 0, 1, 0, 0xFF, 0x7F};
  hugeCount.resize(100);
  // 32767 entries that all claim the same 4 kB: a tiny file must not become 128 MB.
  Bytes overlapping(6 + 16 * 32767 + 4096);
  WriteIconDir({0, 1, 32767}, overlapping.data());
  for (std::size_t i = 0; i < 32767; ++i) {
    // Each entry taken alone is within the file. Only the sum of the sizes, 32767 * 4096 =
    // 134213632 bytes, gives the file away.
    WriteIconDirEntry({16, 16, 0, 0, 1, 32, 4096, static_cast<std::uint32_t>(6 + 16 * 32767)},
                      overlapping.data() + 6 + 16 * i);
  }
  const std::string directory = "Failed to load icon: Icon Directory Array is Corrupt.";
  const std::string images = "Failed to load icon: Icon Images Array is Corrupt.";
  const std::vector<std::tuple<const char*, Bytes, std::string>> cases = {
      {"cut directory", cutDirectory, directory}, {"cut image", cutImage, images},
      {"4 GB block", fourGigabytes, images},      {"offset past end", pastEnd, images},
      {"count 32767", hugeCount, directory},      {"overlapping blocks", overlapping, images}};
  for (const auto& [name, bytes, description] : cases) {
    SCOPED_TRACE(name);
    WriteFile(temp_ / "bad.ico", bytes);
    IconFile icon;
    const ObjectError error = Raised([&] { icon.LoadIcon(temp_ / "bad.ico"); });
    EXPECT_EQ(error.Number(), ObjectErrorNumber(1050));
    EXPECT_EQ(error.Description(), description);
    EXPECT_EQ(error.Source(), "Tessera.IconFile");
    EXPECT_EQ(icon.ImageCount(), 0);
    // The name of the file that failed is kept even though the icon is empty.
    EXPECT_EQ(icon.Filename(), temp_ / "bad.ico");
  }
}

TEST_F(IconFileTest, BackToBackFileRoundTripsByteForByte) {
  // The odd values in the third entry, reserved byte 7 and plane count 3, must come back
  // unchanged, as must the PNG block, which is carried along as plain bytes.
  const Bytes original = IcoFile({{{16, 16, 16, 0, 1, 4, 0, 0}, testing::BitmapBlock(16, 32, 4, 256)},
                                  {{0, 0, 0, 0, 1, 32, 0, 0}, testing::PngBlock(300)},
                                  {{32, 32, 0, 7, 3, 32, 0, 0}, testing::BitmapBlock(32, 64, 32, 4224)}});
  WriteFile(temp_ / "in.ico", original);
  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(temp_ / "in.ico"));
  EXPECT_EQ(icon.ImageWidth(2), 0);  // a stored 0 is read literally
  EXPECT_TRUE(icon.SaveIcon(temp_ / "out.ico"));
  EXPECT_EQ(icon.Filename(), temp_ / "out.ico");
  EXPECT_EQ(ReadFile(temp_ / "out.ico"), original);
}

TEST_F(IconFileTest, ScatteredBlocksSaveWithConsecutiveOffsets) {
  const Bytes first = testing::BitmapBlock(16, 32, 4, 256);
  const Bytes second = testing::PngBlock(120);
  // Blocks stored in reverse order with a gap: the directory order is not the file order.
  const Bytes scattered = IcoFile({{{16, 16, 16, 0, 1, 4, 0, 600}, first}, {{0, 0, 0, 0, 1, 32, 0, 100}, second}});
  // The second block lies at 100 to 219 and the first at 600 to 895, while the directory ends at
  // byte 38.
  WriteFile(temp_ / "scattered.ico", scattered);
  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(temp_ / "scattered.ico"));
  EXPECT_EQ(icon.Entry(1).dwImageOffset, 600u);  // kept as read until saved
  ASSERT_TRUE(icon.SaveIcon(temp_ / "saved.ico"));

  const Bytes expected = IcoFile({{{16, 16, 16, 0, 1, 4, 0, 0}, first}, {{0, 0, 0, 0, 1, 32, 0, 0}, second}});
  // In the saved file the blocks follow the directory order without gaps: the first at 38, the
  // second at 38 + 296 = 334.
  EXPECT_EQ(ReadFile(temp_ / "saved.ico"), expected);
  IconFile again;
  ASSERT_TRUE(again.LoadIcon(temp_ / "saved.ico"));
  // Saving must also update the offsets held in memory; if the icon still said 600 and 100, the
  // two states would differ.
  EXPECT_EQ(StateOf(again), StateOf(icon));
}

TEST_F(IconFileTest, PngBlocksSurviveCopyAndRemove) {
  const Bytes png = testing::PngBlock(500);
  WriteFile(temp_ / "png.ico", IcoFile({{{16, 16, 0, 0, 1, 32, 0, 0}, testing::BitmapBlock(16, 32, 32, 1024 + 64)},
                                        {{0, 0, 0, 0, 1, 32, 0, 0}, png}}));
  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(temp_ / "png.ico"));
  IconFile copy;
  icon.CloneTo(copy);
  copy.RemoveImage(1);
  ASSERT_EQ(copy.ImageCount(), 1);
  EXPECT_EQ(Bytes(copy.ImageData(1).begin(), copy.ImageData(1).end()), png);
  // A PNG block has no bitmap rows to locate, so its layout is an empty optional, which callers
  // must check before using it.
  EXPECT_FALSE(copy.ImageLayoutOf(1).has_value());
  ASSERT_TRUE(copy.SaveIcon(temp_ / "only-png.ico"));
  EXPECT_EQ(ReadFile(temp_ / "only-png.ico"), IcoFile({{{0, 0, 0, 0, 1, 32, 0, 0}, png}}));
  EXPECT_EQ(icon.ImageCount(), 2);  // the source is untouched by changes to its copy
}

TEST_F(IconFileTest, CloneToCopiesEverythingDeeply) {
  IconFile source;
  source.AddImages(16, 16, 4);
  ASSERT_TRUE(source.SaveIcon(temp_ / "source.ico"));
  IconFile target;
  // The target already holds a different image, so the comparison below also shows that copying
  // replaces its contents and does not add to them.
  target.AddImages(48, 48, 32);
  source.CloneTo(target);
  EXPECT_EQ(StateOf(target), StateOf(source));
  EXPECT_EQ(target.Filename(), source.Filename());
  // 16 rows of 8 bytes each, the size of the colour rows of a 16 x 16 image at 4 bits.
  const Bytes rows(128, 0x5A);
  target.SetImageBits(1, rows.data());
  // If the two icons shared their block storage, the new bits would appear in both and the states
  // would still be equal.
  EXPECT_NE(StateOf(target), StateOf(source));
}

// Memory that runs out is error 7 "Out of memory", and the icon is left empty
// (a load) or exactly as it was (adding or copying).
TEST_F(IconFileTest, RunningOutOfMemoryRaisesError7) {
  // The block is 40 + 16384 + 512 = 16936 bytes, well above the 4096-byte limit set below, so
  // loading or copying it has to fail.
  WriteFile(temp_ / "large.ico", IcoFile({{{}, testing::BitmapBlock(64, 128, 32, 64 * 64 * 4 + 64 * 8)}}));
  auto expectOutOfMemory = [](const ObjectError& e) {
    EXPECT_EQ(e.Number(), kErrorOutOfMemory);
    EXPECT_EQ(e.Description(), "Out of memory");
    EXPECT_EQ(e.Source(), "Tessera.IconFile");
  };
  IconFile icon;
  icon.AddImages(16, 16, 4);
  const IconState before = StateOf(icon);
  {
    testing::AllocationLimit limit(4096);
    expectOutOfMemory(Raised([&] { icon.AddImages(64, 64, 32); }));
    // Zero colours means 24 bits: 40 + 64 * 192 + 512 = 12840 bytes, also over the limit.
    expectOutOfMemory(Raised([&] { icon.AddImage(64, 64, 0); }));
  }
  EXPECT_EQ(StateOf(icon), before);

  IconFile large;
  // Loaded while no limit is in force, so that the copy below has a large block to fail on.
  ASSERT_TRUE(large.LoadIcon(temp_ / "large.ico"));
  {
    testing::AllocationLimit limit(4096);
    expectOutOfMemory(Raised([&] { large.CloneTo(icon); }));
  }
  EXPECT_EQ(StateOf(icon), before);
  {
    testing::AllocationLimit limit(4096);
    expectOutOfMemory(Raised([&] { large.LoadIcon(temp_ / "large.ico"); }));
  }
  // A failed load does not bring back the earlier image, unlike a failed add or copy.
  EXPECT_EQ(large.ImageCount(), 0);
}

TEST_F(IconFileTest, SaveIconErrors) {
  IconFile icon;
  // The icon has neither a name nor images here, and the missing name is reported first.
  const ObjectError noName = Raised([&] { icon.SaveIcon(); });
  EXPECT_EQ(noName.Number(), ObjectErrorNumber(1051));
  EXPECT_EQ(noName.Description(), "No filename specified.");

  const ObjectError noImages = Raised([&] { icon.SaveIcon(temp_ / "x.ico"); });
  EXPECT_EQ(noImages.Number(), ObjectErrorNumber(1052));
  EXPECT_EQ(noImages.Description(), "Icon contains no images.");
  // The check for images comes before the file is opened, so no empty file is left behind.
  EXPECT_FALSE(std::filesystem::exists(temp_ / "x.ico"));

  icon.AddImages(16, 16, 1);
  const ObjectError unwritable = Raised([&] { icon.SaveIcon(temp_ / "no such folder" / "x.ico"); });
  EXPECT_EQ(unwritable.Number(), ObjectErrorNumber(1052));
  EXPECT_EQ(unwritable.Description(), "Couldn't open file for writing.");
#ifndef _WIN32
  // On Linux this device can be opened, but every write to it fails for lack of space. That
  // reaches the write error 1053, as distinct from 1052 for a file that cannot be opened.
  const ObjectError full = Raised([&] { icon.SaveIcon("/dev/full"); });
  EXPECT_EQ(full.Number(), ObjectErrorNumber(1053));
  EXPECT_EQ(full.Description(), "General failure writing icon.");
#endif
}

TEST_F(IconFileTest, UnicodePathsLoadAndSave) {
  // A path built from a u8 literal is read as UTF-8 whatever the system's code page is.
  const auto path = temp_.Path() / std::filesystem::path(u8"图标 テスト.ico");
  IconFile icon;
  icon.AddImages(32, 32, 32);
  ASSERT_TRUE(icon.SaveIcon(path));
  EXPECT_TRUE(std::filesystem::exists(path));
  IconFile loaded;
  ASSERT_TRUE(loaded.LoadIcon(path));
  EXPECT_EQ(StateOf(loaded), StateOf(icon));
  // Saving again without a name writes to the file it came from.
  loaded.AddImages(16, 16, 4);
  ASSERT_TRUE(loaded.SaveIcon());
  // Loading the same path into the other icon shows that the nameless save went to that file: it
  // now holds two images.
  EXPECT_TRUE(icon.LoadIcon(path));
  EXPECT_EQ(icon.ImageCount(), 2);
}

}  // namespace
}  // namespace quenby::icons
