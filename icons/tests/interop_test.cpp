// Our .ico files as other programs read them, and theirs as we read them:
// ImageMagick (identify, convert) and icoutils (icotool) from Debian.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "icons/core/icon_file.h"
#include "icons/tests/ico_bytes.h"
#include "platform/testing/command_output.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::CommandOutput;
using testing::Quoted;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct Rgba {
  std::uint8_t r, g, b, a;
};

// An image drawn by rule: pixel(x, y) from the top-left, and whether it is transparent.
struct Drawing {
  int width, height, bits;
  // Both rules are plain function pointers, so the lambdas in kDrawings can't capture anything.
  Rgba (*pixel)(int x, int y);
  bool (*transparent)(int x, int y);
};

// This is a view, not a copy, so the table's storage has to last as long as the tests run.
const std::span<const std::uint8_t> kSixteen = StandardColourTable(4);

Rgba TableColour(int index) {
  // Table entries are stored as blue, green, red and a reserved byte; the result reorders them and
  // sets full alpha, as readers report for opaque pixels.
  const auto e = kSixteen.subspan(static_cast<std::size_t>(index) * 4, 4);
  return {e[2], e[1], e[0], 255};
}

// The order here becomes the image order in the file. ColourRows repeats the 4-bit rule (x + y) %
// 16 as a table index, so the two must change together. The 1-bit drawing must keep to black and
// white, because ColourRows sets a bit just where red is 255.
const Drawing kDrawings[] = {
    {32, 32, 32,
     [](int x, int y) {
       return Rgba{std::uint8_t(x * 8), std::uint8_t(y * 8), 128, 255};
     },
     [](int x, int y) { return x < 8 && y < 8; }},
    {16, 16, 4, [](int x, int y) { return TableColour((x + y) % 16); },
     [](int x, int y) { return x >= 12 && y >= 12; }},
    {16, 16, 1,
     [](int x, int y) {
       return (x ^ y) & 1 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
     },
     [](int, int) { return false; }},
    {24, 24, 24,
     [](int x, int y) {
       return Rgba{200, std::uint8_t(x * 10), std::uint8_t(y * 10), 255};
     },
     [](int x, int) { return x == 23; }},
};

// The colour rows of a drawing in the block's format: bottom-up, padded rows.
Bytes ColourRows(const Drawing& d) {
  const std::size_t rowSize = RowSize(static_cast<std::uint64_t>(d.width) * d.bits);
  Bytes rows(rowSize * static_cast<std::size_t>(d.height));
  for (int y = 0; y < d.height; ++y) {
    // y counts from the top but rows are stored from the bottom: with 32 rows, y = 0 lands in
    // stored row 31.
    std::uint8_t* row = &rows[static_cast<std::size_t>(d.height - 1 - y) * rowSize];
    for (int x = 0; x < d.width; ++x) {
      const bool clear = d.transparent(x, y);
      // Transparent pixels are stored as zeros. Classic icon drawing combines a masked pixel's
      // colour with the background, so anything but black could show through, and at 32 bits the
      // alpha has to agree with the mask.
      const Rgba p = clear ? Rgba{0, 0, 0, 0} : d.pixel(x, y);
      if (d.bits == 32 || d.bits == 24) {
        std::uint8_t* at = row + x * (d.bits / 8);
        at[0] = p.b, at[1] = p.g, at[2] = p.r;
        if (d.bits == 32) at[3] = p.a;
      } else if (d.bits == 4) {
        const int index = clear ? 0 : (x + y) % 16;
        // The left pixel of a pair takes the high half of the byte: indexes 5 and 6 give 0x56. The
        // OR works because the rows start out zeroed.
        row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
      } else if (!clear && p.r == 255) {
        // The leftmost pixel is the highest bit, so x = 9 sets 0x40 in byte 1.
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return rows;
}

Bytes MaskRows(const Drawing& d) {
  const std::size_t rowSize = RowSize(static_cast<std::uint64_t>(d.width));
  Bytes rows(rowSize * static_cast<std::size_t>(d.height));
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      // A set bit means transparent. In the 4-bit drawing, x from 12 to 15 sets the low half of
      // byte 1, in the first four stored rows, since those hold y from 15 down to 12.
      if (d.transparent(x, y)) rows[static_cast<std::size_t>(d.height - 1 - y) * rowSize + x / 8] |= 0x80 >> (x % 8);
    }
  }
  return rows;
}

// RGBA bytes a reader should produce: transparent pixels compare by alpha only.
void ExpectPixels(const Drawing& d, const Bytes& rgba) {
  // Checked before any pixel is read, so empty or short output from a command fails here instead
  // of being indexed past its end.
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(d.width * d.height * 4));
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * d.width + x) * 4)];
      // Readers may differ in the colour they give a fully transparent pixel, so only its alpha
      // counts.
      if (d.transparent(x, y)) {
        ASSERT_EQ(p[3], 0) << x << "," << y;
        continue;
      }
      const Rgba e = d.pixel(x, y);
      ASSERT_EQ((std::tuple{p[0], p[1], p[2], p[3]}), (std::tuple{e.r, e.g, e.b, e.a})) << x << "," << y;
    }
  }
}

TEST(InteropTest, OurIconsReadRightInImageMagickAndIcoutils) {
  quenby::testing::TempFolder temp;
  IconFile icon;
  for (const Drawing& d : kDrawings) {
    const int n = icon.AddImages(d.width, d.height, d.bits);
    const Bytes colour = ColourRows(d), mask = MaskRows(d);
    icon.SetImageBits(n, colour.data());
    icon.SetMaskBits(n, mask.data());
  }
  const auto file = temp / "ours.ico";
  ASSERT_TRUE(icon.SaveIcon(file));

  std::ostringstream listed, sizes;
  int index = 1;
  for (const Drawing& d : kDrawings) {
    // Palette sizes come out as 0, 16, 2 and 0 for the four drawings, since depths above 8 bits
    // carry no table.
    listed << "--icon --index=" << index++ << " --width=" << d.width << " --height=" << d.height
           << " --bit-depth=" << d.bits << " --palette-size=" << (d.bits <= 8 ? 1 << d.bits : 0) << "\n";
    sizes << d.width << " " << d.height << "\n";
  }
  EXPECT_EQ(Text(CommandOutput("icotool -l " + Quoted(file))), listed.str());
  EXPECT_EQ(Text(CommandOutput("identify -format '%w %h\\n' " + Quoted(file))), sizes.str());

  // The PNG files this leaves in the folder are what counts; the loop below reads them back, so it
  // has to run first.
  CommandOutput("icotool -x -o " + Quoted(temp.Path()) + " " + Quoted(file));
  for (std::size_t i = 0; i < std::size(kDrawings); ++i) {
    const Drawing& d = kDrawings[i];
    SCOPED_TRACE(d.bits);
    // ImageMagick decodes the .ico directly here, picking images from 0, while icotool counts from
    // 1. The PNG comparison below then tests icotool's own decoding of the same image.
    ExpectPixels(
        d, CommandOutput("convert " + Quoted(file.string() + "[" + std::to_string(i) + "]") + " -depth 8 rgba:-"));
    const auto png = temp / ("ours_" + std::to_string(i + 1) + "_" + std::to_string(d.width) + "x" +
                             std::to_string(d.height) + "x" + std::to_string(d.bits) + ".png");
    ExpectPixels(d, CommandOutput("convert " + Quoted(png) + " -depth 8 rgba:-"));
  }
}

TEST(InteropTest, IconsMadeByImageMagickLoadWithTheirSizesAndBytes) {
  quenby::testing::TempFolder temp;
  const auto file = temp / "magick.ico";
  CommandOutput("convert -size 16x16 xc:red -size 32x32 xc:blue " + Quoted(file));
  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(file));
  ASSERT_EQ(icon.ImageCount(), 2);
  EXPECT_EQ(icon.ImageWidth(1), 16);
  EXPECT_EQ(icon.ImageHeight(2), 32);
  EXPECT_EQ(icon.Entry(2).wBitCount, 32);
  // Expected bytes are in stored order, blue first, so red is 0, 0, 255, 255. Each image is one
  // flat colour, so its first stored pixel is enough whichever row it belongs to.
  for (const auto& [n, bgra] : {std::pair{1, Bytes{0, 0, 255, 255}}, std::pair{2, Bytes{255, 0, 0, 255}}}) {
    const auto layout = icon.ImageLayoutOf(n);
    ASSERT_TRUE(layout.has_value());
    const auto first = icon.ImageData(n).subspan(layout->colourOffset, 4);
    EXPECT_EQ(Bytes(first.begin(), first.end()), bgra);
  }
  ASSERT_TRUE(icon.SaveIcon(temp / "again.ico"));
  // Loading and saving without a change must give back the same file, byte for byte.
  EXPECT_EQ(testing::ReadFile(temp / "again.ico"), testing::ReadFile(file));
}

TEST(InteropTest, IconsMadeByIcotoolLoadWithTheirSizesAndBytes) {
  quenby::testing::TempFolder temp;
  // 16 x 16 with an alpha channel, stored at 32 bits.
  Bytes rgba;
  for (int y = 0; y < 16; ++y) {
    // Red follows x and green follows y, up to 240, so a flipped or swapped axis shows. The alpha
    // of 200 is neither opaque nor clear, which proves that the channel is really carried through.
    for (int x = 0; x < 16; ++x) rgba.insert(rgba.end(), {std::uint8_t(x * 16), std::uint8_t(y * 16), 77, 200});
  }
  testing::WriteFile(temp / "pixels.rgba", rgba);
  CommandOutput("convert -size 16x16 -depth 8 rgba:" + Quoted(temp / "pixels.rgba") +
                " png32:" + Quoted(temp / "a.png"));
  CommandOutput("convert -size 48x48 xc:lime png32:" + Quoted(temp / "b.png"));
  const auto file = temp / "icotool.ico";
  // The -r option stores the second PNG as it is, while the first is converted to a bitmap; the
  // two images therefore test different paths.
  CommandOutput("icotool -c -b 32 -o " + Quoted(file) + " " + Quoted(temp / "a.png") + " -r " + Quoted(temp / "b.png"));

  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(file));
  ASSERT_EQ(icon.ImageCount(), 2);
  ASSERT_EQ(icon.IconIndex(16, 16, 32), 1);
  EXPECT_EQ(icon.ImageWidth(2), 48);
  const auto layout = icon.ImageLayoutOf(1);
  ASSERT_TRUE(layout.has_value());
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Rows are 16 * 4 = 64 bytes and stored bottom-up, so the top-left pixel lies 15 * 64 = 960
      // bytes into the colour rows.
      const auto p = icon.ImageData(1).subspan(layout->colourOffset + (15 - y) * 64 + x * 4, 4);
      const std::uint8_t* e = &rgba[static_cast<std::size_t>((y * 16 + x) * 4)];
      ASSERT_EQ((Bytes{p[2], p[1], p[0], p[3]}), (Bytes{e[0], e[1], e[2], e[3]})) << x << "," << y;
    }
  }
  // The raw PNG image is kept byte for byte.
  EXPECT_EQ(Bytes(icon.ImageData(2).begin(), icon.ImageData(2).end()), testing::ReadFile(temp / "b.png"));
  // A PNG stream has no separate colour and mask rows, so there is no layout to report.
  EXPECT_FALSE(icon.ImageLayoutOf(2).has_value());
}

}  // namespace
}  // namespace quenby::icons
