#include "creator/core/icon_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "imaging/core/alpha_resample.h"
#include "imaging/tests/picture_fixture.h"
#include "platform/testing/test_paths.h"

namespace quenby::creator {
namespace {

using testing::AllPixels;
using testing::Bgra;
using testing::PixelAt;
using testing::UniformPicture;

// Channels are in the order blue, green, red, alpha, so the 255 at index 2 makes this red.
constexpr Bgra kRed{0, 0, 255, 255};
constexpr Bgra kBlue{255, 0, 0, 255};
constexpr Bgra kClear{0, 0, 0, 0};

// Scaling by a ratio that is not whole loses a little to single precision.
bool IsAbout(const Bgra& actual, const Bgra& expected) {
  // The channels become int before the subtraction, so 0 against 3 gives -3 and not a wrapped
  // byte. A difference of 2 still passes, and alpha is held to the same limit.
  for (int i = 0; i < 4; ++i) {
    if (std::abs(actual[i] - expected[i]) > 2) return false;
  }
  return true;
}

// Bottom `redRows` memory rows red, the rest blue.
imaging::AlphaPixels TwoColourPicture(std::int32_t width, std::int32_t height, std::int32_t redRows) {
  // Starts all blue and paints over from row 0, the bottom one. redRows must not be more than
  // height, or the copy would run past the picture.
  imaging::AlphaPixels picture = UniformPicture(width, height, kBlue);
  for (std::int32_t r = 0; r < redRows; ++r) {
    for (std::int32_t x = 0; x < width; ++x) std::memcpy(picture.View().Pixel(x, r), kRed.data(), 4);
  }
  return picture;
}

// The names in a folder: no partial file may be left behind.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives names in no set order, so they are sorted to make comparison with a
  // fixed list reliable.
  std::sort(names.begin(), names.end());
  return names;
}

// Reads in binary so that no line ending is translated. A file that can't be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the tests compare for one icon image. Width and height are as the icon reports them, so 256
// appears as 0, the way the one-byte size fields of an icon directory hold it.
struct ImageInfo {
  int width, height, bitCount;
  bool operator==(const ImageInfo&) const = default;
};

std::vector<ImageInfo> Images(const icons::IconFile& icon) {
  std::vector<ImageInfo> images;
  // Image numbers run from 1 to ImageCount() inclusive, while the vector counts from 0: image 4 is
  // at images[3].
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    images.push_back({icon.ImageWidth(i), icon.ImageHeight(i), icon.Entry(i).wBitCount});
  }
  return images;
}

// Lets a failed comparison of image lists print entries such as 32x32@8 in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const ImageInfo& i) {
  return out << i.width << "x" << i.height << "@" << i.bitCount;
}

// The colour rows of image `index` as a picture.
imaging::AlphaPixels ImagePixels(icons::IconFile& icon, int index) {
  // The layout is used without a check, so index must name an image that has one; a PNG image has
  // none. The image must also be 32-bit, as its colour bytes are copied unchanged into a picture
  // of 4 bytes a pixel.
  const auto layout = icon.ImageLayoutOf(index);
  imaging::AlphaPixels pixels(layout->width, layout->height);
  std::memcpy(pixels.View().bits, icon.ImageData(index).data() + layout->colourOffset, layout->colourLength);
  return pixels;
}

// The picture is scaled by the smaller of the two ratios and centred, with clear pixels around it.
// For 64 x 30 in 32 x 32 the ratio is 0.5, giving 32 x 15; of the 17 spare rows 8 go below and 9
// above, so the picture starts at row 8.
TEST(IconPipeline, MakeIconImageFitsTheWholePicture) {
  struct Case {
    const char* name;
    std::int32_t width, height;            // the source
    std::int32_t imageWidth, imageHeight;  // the icon image
    std::int32_t x, row, boxWidth, rows;   // where the picture lands in it
  };
  const Case cases[] = {
      {"200 x 100 in 32 x 32 is 32 x 16, rows 8 to 23", 200, 100, 32, 32, 0, 8, 32, 16},
      {"64 x 30 in 32 x 32 is 32 x 15: the odd spare row at the top", 64, 30, 32, 32, 0, 8, 32, 15},
      {"square fills a square image", 64, 64, 32, 32, 0, 0, 32, 32},
      {"100 x 200 in 32 x 32 is 16 x 32, columns 8 to 23", 100, 200, 32, 32, 8, 0, 16, 32},
      {"square in 40 x 30 is 30 x 30, columns 5 to 34", 400, 400, 40, 30, 5, 0, 30, 30},
      {"4 x 3 fills 40 x 30", 400, 300, 40, 30, 0, 0, 40, 30},
      {"wide in 30 x 40 is 30 x 15, rows 12 to 26", 400, 200, 30, 40, 0, 12, 30, 15},
  };
  for (const Case& c : cases) {
    const imaging::AlphaPixels source = UniformPicture(c.width, c.height, kRed);
    const imaging::AlphaPixels image = MakeIconImage(source.View(), c.imageWidth, c.imageHeight);
    ASSERT_EQ(image.Width(), c.imageWidth);
    ASSERT_EQ(image.Height(), c.imageHeight);
    for (std::int32_t r = 0; r < c.imageHeight; ++r) {
      for (std::int32_t x = 0; x < c.imageWidth; ++x) {
        const bool inside = r >= c.row && r < c.row + c.rows && x >= c.x && x < c.x + c.boxWidth;
        // The comparison is exact, so an edge blended with the clear border fails too. ASSERT
        // stops at the first wrong pixel, which avoids a thousand messages for one misplaced box.
        ASSERT_EQ(PixelAt(image.View(), x, r), inside ? kRed : kClear) << c.name << ", pixel " << x << ", " << r;
      }
    }
  }
}

// An opaque picture whose proportions give no whole number of rows (or
// columns) at an icon size still stands on whole pixels: every row and column
// of the image is opaque throughout or transparent throughout, and the
// picture takes the nearest whole number of them, centred.
TEST(IconPipeline, PictureStandsOnWholeRows) {
  struct Case {
    std::int32_t width, height;
  };
  const Case cases[] = {{3000, 2000}, {300, 200}, {200, 120}, {301, 200}, {2000, 2999}, {200, 300}, {1000, 999}};
  for (const Case& c : cases) {
    const imaging::AlphaPixels source = UniformPicture(c.width, c.height, {40, 80, 120, 255});
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
      const std::string name =
          std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(side);
      const imaging::AlphaPixels image = MakeIconImage(source.View(), side, side);
      int opaqueRows = 0, opaqueColumns = 0;
      for (std::int32_t r = 0; r < side; ++r) {
        const std::uint8_t alpha = PixelAt(image.View(), side / 2, r)[3];
        ASSERT_TRUE(alpha == 0 || alpha == 255) << name << ", row " << r << ": " << int{alpha};
        opaqueRows += alpha == 255;
        for (std::int32_t x = 0; x < side; ++x)
          ASSERT_EQ(PixelAt(image.View(), x, r)[3] == 255, alpha == 255 && PixelAt(image.View(), x, side / 2)[3] == 255)
              << name << ", pixel " << x << ", " << r;
      }
      for (std::int32_t x = 0; x < side; ++x) opaqueColumns += PixelAt(image.View(), x, side / 2)[3] == 255;
      // The longer side fills the image (a tall picture's width is rounded
      // down, so it may fall one row short); the other is within a pixel of its share.
      const double exact = static_cast<double>(side) * std::min(c.width, c.height) / std::max(c.width, c.height);
      const int shorter = c.width >= c.height ? opaqueRows : opaqueColumns;
      const int longer = c.width >= c.height ? opaqueColumns : opaqueRows;
      EXPECT_LE(side - longer, c.width >= c.height ? 0 : 1) << name;
      EXPECT_LE(std::abs(shorter - exact), 1.0) << name << ": " << shorter << " for " << exact;
      // Centred: the spare rows split evenly, the odd one at the top.
      if (c.width > c.height) {
        int firstRow = 0;
        while (PixelAt(image.View(), side / 2, firstRow)[3] == 0) ++firstRow;
        EXPECT_EQ(firstRow, (side - opaqueRows) / 2) << name;
      }
    }
  }
}

TEST(IconPipeline, BorderOfOneColour) {
  struct Case {
    const char* name;
    std::int32_t width, height;
    std::int32_t x, row;  // a pixel painted blue on the red picture, or -1
    bool oneColour;
  };
  const Case cases[] = {
      {"plain", 20, 10, -1, -1, true},
      {"one pixel", 1, 1, -1, -1, true},
      {"inside differs", 20, 10, 5, 5, true},
      {"bottom edge differs", 20, 10, 7, 0, false},
      {"right edge differs", 20, 10, 19, 4, false},
      {"left edge differs", 20, 10, 0, 3, false},
      {"top edge differs", 20, 10, 12, 9, false},
      {"opposite corner differs", 20, 10, 19, 0, false},
  };
  for (const Case& c : cases) {
    imaging::AlphaPixels picture = UniformPicture(c.width, c.height, kRed);
    if (c.x >= 0) std::memcpy(picture.View().Pixel(c.x, c.row), kBlue.data(), 4);
    EXPECT_EQ(BorderIsOneColour(picture.View()), c.oneColour) << c.name;
  }
  // Alpha is not looked at: only the colour makes the border.
  imaging::AlphaPixels faded = UniformPicture(4, 4, kRed);
  faded.View().Pixel(3, 0)[3] = 7;
  EXPECT_TRUE(BorderIsOneColour(faded.View()));
  EXPECT_FALSE(BorderIsOneColour(imaging::AlphaPixels().View()));
}

TEST(IconPipeline, ExistingIconIsAddedToOrReplacedAsAsked) {
  quenby::testing::TempFolder folder;
  const auto output = folder / "seven.ico";
  IconSizeChoice seven;
  seven.checked = {true, true, true, true, false, true, false, false, true, true};
  IconSizeChoice sixteen;
  sixteen.checked.fill(false);
  sixteen.checked[0] = true;
  const imaging::AlphaPixels blue = UniformPicture(64, 64, kBlue);
  const imaging::AlphaPixels red = UniformPicture(64, 64, kRed);
  struct Case {
    ExistingIcon existing;
    std::vector<ImageInfo> images;
  };
  const Case cases[] = {
      {ExistingIcon::AddTo,
       {{16, 16, 32}, {24, 24, 32}, {32, 32, 32}, {48, 48, 32}, {64, 64, 32}, {128, 128, 32}, {0, 0, 32}}},
      {ExistingIcon::Replace, {{16, 16, 32}}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(WriteIconFile(blue.View(), seven, output, ExistingIcon::Replace).outcome, WriteIconOutcome::Written);
    ASSERT_EQ(WriteIconFile(red.View(), sixteen, output, c.existing).outcome, WriteIconOutcome::Written);
    icons::IconFile icon;
    ASSERT_TRUE(icon.LoadIcon(output));
    EXPECT_EQ(Images(icon), c.images);
    EXPECT_TRUE(IsAbout(PixelAt(ImagePixels(icon, 1).View(), 8, 8), kRed));
    if (icon.ImageCount() > 1) {
      EXPECT_TRUE(IsAbout(PixelAt(ImagePixels(icon, 2).View(), 8, 8), kBlue));
    }
  }
  // A file that is not an icon can be replaced, though not added to.
  std::ofstream(output, std::ios::binary) << "not an icon";
  EXPECT_EQ(WriteIconFile(red.View(), sixteen, output, ExistingIcon::AddTo).outcome, WriteIconOutcome::Failed);
  EXPECT_EQ(WriteIconFile(red.View(), sixteen, output, ExistingIcon::Replace).outcome, WriteIconOutcome::Written);
}

TEST(IconPipeline, TallPictureKeepsBothHalves) {
  // 100 x 200, red below and blue above, is 16 x 32 in the middle of 32 x 32.
  const imaging::AlphaPixels source = TwoColourPicture(100, 200, 100);
  const imaging::AlphaPixels image = MakeIconImage(source.View(), 32, 32);
  // The picture takes columns 8 to 23 and all 32 rows, with the colours meeting near row 16. Rows
  // 2 and 29 are far from that seam, and column 2 is in the border, which would be coloured if the
  // picture were cropped to fill the square.
  EXPECT_EQ(PixelAt(image.View(), 16, 2), kRed);
  EXPECT_EQ(PixelAt(image.View(), 16, 29), kBlue);
  EXPECT_EQ(PixelAt(image.View(), 2, 16), kClear);
}

TEST(IconPipeline, Size256IsStoredAsPng) {
  quenby::testing::TempFolder folder;
  const auto output = folder / "large.ico";
  IconSizeChoice choice;
  choice.checked[kLargestSizeIndex] = true;  // 256 x 256 beside the default sizes
  // The first pass creates the file and the second merges into it, so four images must remain, not
  // eight.
  for (const Bgra colour : {kRed, kBlue}) {
    const imaging::AlphaPixels source = UniformPicture(300, 300, colour);
    ASSERT_EQ(WriteIconFile(source.View(), choice, output).outcome, WriteIconOutcome::Written);
  }
  // Written twice: the second icon replaced the first's PNG image in place.
  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(output));
  ASSERT_EQ(Images(icon), (std::vector<ImageInfo>{{16, 16, 32}, {32, 32, 32}, {48, 48, 32}, {0, 0, 32}}));
  EXPECT_TRUE(IsAbout(PixelAt(ImagePixels(icon, 3).View(), 5, 5), kBlue));
  const auto png = icon.ImageData(4);
  // The 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4 checksum) make 33
  // bytes. This must hold before the iterator ranges below are formed.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
            (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  // IHDR: 256 x 256, 8 bits, RGBA.
  EXPECT_EQ(std::vector<std::uint8_t>(png.begin() + 16, png.begin() + 26),
            (std::vector<std::uint8_t>{0, 0, 1, 0, 0, 0, 1, 0, 8, 6}));
  // A PNG image has no separate colour and mask rows, so there is no layout to report.
  EXPECT_FALSE(icon.ImageLayoutOf(4).has_value());
}

TEST(IconPipeline, NewFileGetsCheckedSizesInTableOrderWithOpaqueMasks) {
  quenby::testing::TempFolder folder;
  const auto output = folder / "new.ico";
  const imaging::AlphaPixels source = UniformPicture(400, 400, {10, 20, 30, 255});
  const WriteIconResult result = WriteIconFile(source.View(), IconSizeChoice{}, output);
  ASSERT_EQ(result.outcome, WriteIconOutcome::Written) << result.message;
  EXPECT_EQ(result.message, "Your icon has been written out to \r\n" + output.string());
  EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"new.ico"});

  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(output));
  EXPECT_EQ(Images(icon), (std::vector<ImageInfo>{{16, 16, 32}, {32, 32, 32}, {48, 48, 32}}));
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    EXPECT_TRUE(IsAbout(PixelAt(ImagePixels(icon, i).View(), 5, 5), {10, 20, 30, 255}));
    const auto layout = icon.ImageLayoutOf(i);
    const auto data = icon.ImageData(i);
    const std::vector<std::uint8_t> mask(data.begin() + layout->maskOffset,
                                         data.begin() + layout->maskOffset + layout->maskLength);
    EXPECT_EQ(mask, std::vector<std::uint8_t>(layout->maskLength, 0)) << "image " << i;
  }
}

// An existing image is replaced only if both size and depth match. The 48 x 48 32-bit image is
// overwritten as image 2, while the 32 x 32 8-bit one stays and a 32-bit image of that size is
// added as image 3.
TEST(IconPipeline, MergesIntoExistingIcon) {
  quenby::testing::TempFolder folder;
  const auto output = folder / "existing.ico";
  {
    icons::IconFile existing;
    existing.AddImages(32, 32, 8);
    const int large = existing.AddImages(48, 48, 32);
    const imaging::AlphaPixels blue = UniformPicture(48, 48, kBlue);
    // No length is passed, so the picture has to have the same size and depth as the image it
    // fills.
    existing.SetImageBits(large, blue.Bytes().data());
    ASSERT_TRUE(existing.SaveIcon(output));
  }
  icons::IconFile before;
  ASSERT_TRUE(before.LoadIcon(output));
  // Keeps the 8-bit image as loaded before the merge, to show later that its bytes did not change.
  const auto eightBit = std::vector<std::uint8_t>(before.ImageData(1).begin(), before.ImageData(1).end());

  IconSizeChoice choice;
  choice.checked = {false, false, true, true, false, false, false, false, false, false};  // 32 and 48
  const imaging::AlphaPixels source = UniformPicture(96, 96, kRed);
  ASSERT_EQ(WriteIconFile(source.View(), choice, output).outcome, WriteIconOutcome::Written);

  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(output));
  EXPECT_EQ(Images(icon), (std::vector<ImageInfo>{{32, 32, 8}, {48, 48, 32}, {32, 32, 32}}));
  EXPECT_EQ(std::vector<std::uint8_t>(icon.ImageData(1).begin(), icon.ImageData(1).end()), eightBit);
  EXPECT_TRUE(IsAbout(PixelAt(ImagePixels(icon, 2).View(), 0, 0), kRed));
  EXPECT_TRUE(IsAbout(PixelAt(ImagePixels(icon, 3).View(), 0, 0), kRed));
}

// The mask bits of image `index`, one a pixel, in memory order.
std::vector<bool> MaskBits(icons::IconFile& icon, int index) {
  const auto layout = icon.ImageLayoutOf(index);
  const std::uint8_t* mask = icon.ImageData(index).data() + layout->maskOffset;
  std::vector<bool> bits;
  for (std::int64_t r = 0; r < layout->height; ++r) {
    for (std::int64_t x = 0; x < layout->width; ++x) {
      bits.push_back(mask[r * layout->maskRowSize + x / 8] & (0x80 >> (x % 8)));
    }
  }
  return bits;
}

TEST(IconPipeline, MaskMarksPixelsBelowHalfAlphaTransparent) {
  // An alpha ramp across 40 columns (not a whole mask word), and the same
  // letterboxed into 48 x 48: every image's mask follows its own alpha, and
  // the padding bits stay clear.
  quenby::testing::TempFolder folder;
  imaging::AlphaPixels source(40, 30);
  for (std::int32_t r = 0; r < 30; ++r) {
    for (std::int32_t x = 0; x < 40; ++x) {
      const std::uint8_t alpha = x == 0 ? 127 : x == 1 ? 128 : static_cast<std::uint8_t>(x * 6 + r);
      const Bgra pixel{40, 80, 120, alpha};
      std::memcpy(source.View().Pixel(x, r), pixel.data(), 4);
    }
  }
  IconSizeChoice choice;
  choice.checked = {false, false, false, true, true, false, false, false, false, false};  // 48 and 40 x 30
  choice.customWidth = "40";
  choice.customHeight = "30";
  const auto output = folder / "masked.ico";
  ASSERT_EQ(WriteIconFile(source.View(), choice, output).outcome, WriteIconOutcome::Written);
  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(output));
  ASSERT_EQ(Images(icon), (std::vector<ImageInfo>{{48, 48, 32}, {40, 30, 32}}));
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    const imaging::AlphaPixels image = ImagePixels(icon, i);
    const std::vector<bool> bits = MaskBits(icon, i);
    std::size_t transparent = 0, opaque = 0;
    for (std::int32_t r = 0; r < image.Height(); ++r) {
      for (std::int32_t x = 0; x < image.Width(); ++x) {
        const bool below = PixelAt(image.View(), x, r)[3] < 128;
        ASSERT_EQ(bits[std::size_t(r) * image.Width() + x], below) << "image " << i << ", pixel " << x << ", " << r;
        ++(below ? transparent : opaque);
      }
    }
    EXPECT_GT(transparent, 0u) << "image " << i;
    EXPECT_GT(opaque, 0u) << "image " << i;
    const auto layout = icon.ImageLayoutOf(i);
    const std::uint8_t* mask = icon.ImageData(i).data() + layout->maskOffset;
    for (std::int64_t r = 0; r < layout->height; ++r) {
      for (std::int64_t x = layout->width; x < static_cast<std::int64_t>(layout->maskRowSize) * 8; ++x) {
        ASSERT_FALSE(mask[r * layout->maskRowSize + x / 8] & (0x80 >> (x % 8))) << "padding bit " << x;
      }
    }
  }
  // The same-size image keeps the source's alpha: 127 is masked, 128 is not.
  const std::vector<bool> same = MaskBits(icon, 2);
  EXPECT_TRUE(same[0]);
  EXPECT_FALSE(same[1]);
}

TEST(IconPipeline, CustomSizeComesAfterStandardSizes) {
  quenby::testing::TempFolder folder;
  IconSizeChoice choice;
  // The three checked places give 16 x 16, 48 x 48 and the custom size, which is supplied as text.
  choice.checked = {true, false, false, true, true, false, false, false, false, false};
  choice.customWidth = "40";
  choice.customHeight = "30";
  const imaging::AlphaPixels source = UniformPicture(80, 80, kRed);
  ASSERT_EQ(WriteIconFile(source.View(), choice, folder / "custom.ico").outcome, WriteIconOutcome::Written);
  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(folder / "custom.ico"));
  EXPECT_EQ(Images(icon), (std::vector<ImageInfo>{{16, 16, 32}, {48, 48, 32}, {40, 30, 32}}));
}

TEST(IconPipeline, RefusalsAndFailuresLeaveTheFileAsItWas) {
  quenby::testing::TempFolder folder;
  const imaging::AlphaPixels source = UniformPicture(64, 64, kRed);
  const imaging::AlphaPixels empty;
  IconSizeChoice badCustom;
  // The default sizes stay checked beside the bad custom one, so the test also shows that one bad
  // size refuses the whole icon and the good sizes are not written.
  badCustom.checked[kCustomSizeIndex] = true;
  badCustom.customWidth = "300";
  badCustom.customHeight = "30";
  IconSizeChoice none;
  none.checked.fill(false);

  struct Case {
    const char* name;
    const imaging::AlphaPixels& source;
    const IconSizeChoice& choice;
    WriteIconOutcome outcome;
    bool onlyWithExistingFile;
  };
  // Case holds references. The IconSizeChoice{} temporaries live as long as this array because the
  // members are initialised with braces; a constructor taking references would leave them
  // dangling.
  const Case cases[] = {
      {"custom size out of range", source, badCustom, WriteIconOutcome::Refused, false},
      {"no size checked", source, none, WriteIconOutcome::Refused, false},
      {"existing file is not an icon", source, IconSizeChoice{}, WriteIconOutcome::Failed, true},
      {"empty source picture", empty, IconSizeChoice{}, WriteIconOutcome::Failed, false},
  };
  const std::vector<std::uint8_t> notAnIcon = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n'};
  for (const Case& c : cases) {
    for (bool exists : {false, true}) {
      // Without a file on disk there is nothing to reject as a bad icon, and the default sizes
      // would simply be written.
      if (!exists && c.onlyWithExistingFile) continue;
      const auto output = folder / "out.ico";
      // Clears what the previous round left, as the name is reused. Removing a file that isn't
      // there is not an error.
      std::filesystem::remove(output);
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before WriteIconFile opens the path. 11 is the length of notAnIcon.
      if (exists) std::ofstream(output, std::ios::binary).write(reinterpret_cast<const char*>(notAnIcon.data()), 11);
      const WriteIconResult result = WriteIconFile(c.source.View(), c.choice, output);
      EXPECT_EQ(result.outcome, c.outcome) << c.name << ": " << result.message;
      EXPECT_FALSE(result.message.empty()) << c.name;
      if (c.outcome == WriteIconOutcome::Failed) {
        // rfind with position 0 can match only at the start, so this tests for a prefix. The
        // reason after it differs from case to case.
        EXPECT_EQ(result.message.rfind("Failed to write the icon to disk.\r\n", 0), 0u) << c.name;
      }
      EXPECT_EQ(FileExists(output), exists) << c.name;
      if (exists) {
        EXPECT_EQ(FileBytes(output), notAnIcon) << c.name;
      }
      // An empty folder is expected when there was no file before, so neither an output nor a
      // partial file may appear.
      EXPECT_EQ(FolderNames(folder.Path()), exists ? std::vector<std::string>{"out.ico"} : std::vector<std::string>{})
          << c.name;
    }
  }
}

TEST(IconPipeline, UnwritableOutputIsReportedWithTheReasonGiven) {
  quenby::testing::TempFolder folder;
  const imaging::AlphaPixels source = UniformPicture(16, 16, kRed);
  const auto output = folder / "missing" / "out.ico";
  // The reason the caller finds, and the icon library's own words without one.
  WriteIconResult result =
      WriteIconFile(source.View(), IconSizeChoice{}, output, ExistingIcon::AddTo, [] { return "No such folder."; });
  EXPECT_EQ(result.outcome, WriteIconOutcome::Failed);
  EXPECT_EQ(result.message, "Failed to write the icon to disk.\r\nNo such folder.");
  result = WriteIconFile(source.View(), IconSizeChoice{}, output);
  EXPECT_EQ(result.outcome, WriteIconOutcome::Failed);
  EXPECT_EQ(result.message, "Failed to write the icon to disk.\r\nCouldn't open file for writing.");
}

}  // namespace
}  // namespace quenby::creator
