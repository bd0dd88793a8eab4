/*
 * Exercises the GDI side of icons in both directions. Drawing tests paint an icon onto a green
 * canvas, where a transparent or untouched pixel reads back green; the taking tests turn a painted
 * canvas into an icon and inspect its colour rows and mask bits. In the drawing calls part 0 is
 * the colour image and part 1 the mask.
 */
#include "icons/win/icon_file_gdi.h"

#include <gtest/gtest.h>
#include <olectl.h>

#include <vector>

#include "icons/tests/canvas.h"
#include "icons/tests/ico_bytes.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::Canvas;
using testing::Rgb;

constexpr std::uint32_t kGreen = Rgb(0, 255, 0);
constexpr std::uint32_t kRed = Rgb(255, 0, 0);
constexpr std::uint32_t kBlue = Rgb(0, 0, 255);

// A 32 x 32 x 32 icon: left half red, right half blue, the top-left 8 x 8
// corner transparent (black in the colour rows, set in the mask).
IconFile RedBlueIcon() {
  IconFile icon;
  icon.AddImages(32, 32, 32);
  // Neither buffer needs row padding: 32 pixels take 128 bytes of colour and 4 bytes of mask, both
  // multiples of four.
  std::vector<std::uint8_t> colour(32 * 32 * 4);
  std::vector<std::uint8_t> mask(32 * 4);
  for (int y = 0; y < 32; ++y) {  // y counts from the top; rows are stored bottom-up
    const int row = 31 - y;
    for (int x = 0; x < 32; ++x) {
      std::uint8_t* p = &colour[static_cast<std::size_t>((row * 32 + x) * 4)];
      if (x < 8 && y < 8) {
        // The leftmost pixel is the highest bit of its byte: x = 3 sets 0x80 >> 3 = 0x10 in byte 0
        // of the row.
        mask[static_cast<std::size_t>(row * 4 + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        // Skipping the colour bytes leaves them zero. A transparent pixel must be black, or the
        // XOR step of drawing would tint the background.
        continue;
      }
      // Bytes are stored blue, green, red, alpha, so p[0] is blue and p[2] is red.
      p[0] = x < 16 ? 0 : 255;
      p[2] = x < 16 ? 255 : 0;
      p[3] = 255;
    }
  }
  icon.SetImageBits(1, colour.data());
  icon.SetMaskBits(1, mask.data());
  return icon;
}

IconFile Loaded(const char* name) {
  IconFile icon;
  EXPECT_TRUE(icon.LoadIcon(quenby::testing::BinaryPath(std::string("icons/tests/data/") + name)));
  return icon;
}

// The two raster operations must run in this order. In the corner the white mask keeps green (AND)
// and the black colour leaves it alone (XOR). Elsewhere the black mask clears the target to 0, and
// 0 XOR red gives red. With the order swapped, the mask would wipe out the colours just drawn.
TEST(FileIconGdiTest, MaskThenColourDrawsATransparentIcon) {
  const IconFile icon = RedBlueIcon();
  Canvas canvas(40, 40, RGB(0, 255, 0));
  DrawIconImage(icon, canvas.dc(), 1, 1, 4, 4, 0, 0, SRCAND);
  DrawIconImage(icon, canvas.dc(), 1, 0, 4, 4, 0, 0, SRCINVERT);
  EXPECT_EQ(canvas.Pixel(4 + 2, 4 + 2), kGreen);  // transparent corner
  EXPECT_EQ(canvas.Pixel(4 + 10, 4 + 2), kRed);
  EXPECT_EQ(canvas.Pixel(4 + 2, 4 + 20), kRed);
  EXPECT_EQ(canvas.Pixel(4 + 20, 4 + 2), kBlue);
  EXPECT_EQ(canvas.Pixel(4 + 31, 4 + 31), kBlue);
  EXPECT_EQ(canvas.Pixel(3, 3), kGreen);  // nothing outside the image
  EXPECT_EQ(canvas.Pixel(36, 36), kGreen);
}

TEST(FileIconGdiTest, MaskPartIsWhiteWhereTransparent) {
  const IconFile icon = RedBlueIcon();
  Canvas canvas(32, 32, RGB(0, 255, 0));
  // Part 7 yields the mask just as part 1 does. SRCCOPY shows it without mixing in the green
  // background.
  DrawIconImage(icon, canvas.dc(), 1, 7, 0, 0, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Pixel(0, 0), Rgb(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(7, 7), Rgb(255, 255, 255));
  EXPECT_EQ(canvas.Pixel(8, 7), 0u);
  EXPECT_EQ(canvas.Pixel(31, 31), 0u);
}

TEST(FileIconGdiTest, ZeroWidthOrHeightTakesTheEntrySize) {
  const IconFile icon = RedBlueIcon();
  Canvas canvas(80, 80, RGB(0, 255, 0));
  // The width is given as 64 and the height as 0, so only the height falls back to the entry's 32.
  // Each source column covers two target columns: column 30 comes from source column 15, the last
  // red one, and column 63 from source column 31.
  DrawIconImage(icon, canvas.dc(), 1, 0, 0, 0, 64, 0, SRCCOPY);
  EXPECT_EQ(canvas.Pixel(63, 31), kBlue);  // stretched to 64 wide
  EXPECT_EQ(canvas.Pixel(30, 31), kRed);
  EXPECT_EQ(canvas.Pixel(64, 31), kGreen);
  EXPECT_EQ(canvas.Pixel(63, 32), kGreen);  // and kept 32 high
}

TEST(FileIconGdiTest, PalettedImagesDrawThroughTheirOwnColourTable) {
  const IconFile icon = Loaded("four_bit.ico");
  // The colour table of a 4-bit image follows the 40-byte header: 16 entries of 4 bytes make 64.
  const auto table = icon.ImageData(1).subspan(40, 64);
  Canvas canvas(16, 16, RGB(0, 255, 0));
  DrawIconImage(icon, canvas.dc(), 1, 0, 0, 0, 0, 0, SRCCOPY);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The expected index grows along both axes and wraps at 16: pixel (5, 14) has index 19 % 16
      // = 3, which is bytes 12 to 15 of the table. Entries are stored blue, green, red, hence the
      // reversed order passed to Rgb.
      const auto entry = table.subspan(static_cast<std::size_t>((x + y) % 16 * 4), 4);
      ASSERT_EQ(canvas.Pixel(x, y), Rgb(entry[2], entry[1], entry[0])) << x << "," << y;
    }
  }
}

TEST(FileIconGdiTest, IconHandleAndPictureShowTheImage) {
  const IconFile icon = RedBlueIcon();
  Canvas canvas(32, 32, RGB(0, 255, 0));
  Icon handle = IconHandle(icon, canvas.dc(), 1);
  ASSERT_TRUE(handle);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(handle.get(), &info));
  // GetIconInfo creates new bitmaps that the caller must delete, so both go into owning handles at
  // once.
  GdiBitmap colour(info.hbmColor), mask(info.hbmMask);
  BITMAP size{};
  GetObjectW(colour.get(), sizeof size, &size);
  EXPECT_EQ(size.bmWidth, 32);
  EXPECT_EQ(size.bmHeight, 32);
  ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, handle.get(), 32, 32, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.Pixel(1, 1), kGreen);
  EXPECT_EQ(canvas.Pixel(10, 10), kRed);
  EXPECT_EQ(canvas.Pixel(30, 30), kBlue);

  ComPtr<IPicture> picture = IconPicture(icon, canvas.dc(), 1);
  ASSERT_TRUE(picture);
  SHORT type = 0;
  EXPECT_EQ(picture->get_Type(&type), S_OK);
  EXPECT_EQ(type, PICTYPE_ICON);
}

// Each block fails in its own way. The second one, for example, would need 32 * 32 * 4 = 4096
// colour bytes and 128 mask bytes after its header but has 100, and the last is shorter than a
// header. The huge dimensions would overflow a 32-bit size calculation.
TEST(FileIconGdiTest, NothingIsMadeOrDrawnForImagesGdiCannotTake) {
  // PNG streams, hostile headers, zero sizes and indexes out of range.
  const std::vector<Bytes> blocks = {testing::PngBlock(400),
                                     testing::BitmapBlock(32, 64, 32, 100),
                                     testing::BitmapBlock(0x7FFFFFFF, 64, 32, 4096),
                                     testing::BitmapBlock(32, 0x7FFFFFFF, 32, 4096),
                                     testing::BitmapBlock(16, 32, 8, 400, 0xFFFFFFFF),
                                     testing::BitmapBlock(16, -32, 32, 4096),
                                     testing::BitmapBlock(16, 32, 3, 4096),
                                     Bytes(30, 0xFF)};
  std::vector<testing::IcoImage> images;
  // The zero size and offset are filled in by IcoFile, so the directory is consistent and the file
  // loads; only the blocks themselves are bad.
  for (const Bytes& b : blocks) images.push_back({{16, 16, 0, 0, 1, 32, 0, 0}, b});
  images.push_back({{0, 16, 0, 0, 1, 32, 0, 0}, testing::BitmapBlock(0, 32, 32, 64)});
  quenby::testing::TempFolder temp;
  testing::WriteFile(temp / "hostile.ico", testing::IcoFile(images));
  IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(temp / "hostile.ico"));

  Canvas canvas(64, 64, RGB(0, 255, 0));
  // With nine images the loop runs from 0 to 10, taking in the index just below the first image
  // and the one just past the last.
  for (int n = 0; n <= icon.ImageCount() + 1; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(IconHandle(icon, canvas.dc(), n));
    EXPECT_FALSE(IconPicture(icon, canvas.dc(), n));
    for (int part : {0, 1}) {
      DrawIconImage(icon, canvas.dc(), n, part, 0, 0, 0, 0, SRCCOPY);
      // An explicit target size makes sure that nothing is drawn even when the entry's own size
      // plays no part.
      DrawIconImage(icon, canvas.dc(), n, part, 0, 0, 64, 64, SRCCOPY);
    }
    if (n >= 1 && n <= icon.ImageCount()) {
      const auto before = icon.ImageData(n);
      // ImageData gives a view into the icon, so the bytes are copied first; otherwise a change
      // would appear on both sides of the comparison.
      const Bytes saved(before.begin(), before.end());
      SetIconFromBitmap(icon, canvas.dc(), n, 0, 0, true, kTransparentFromCorner, nullptr);
      const auto after = icon.ImageData(n);
      EXPECT_EQ(Bytes(after.begin(), after.end()), saved);
    }
  }
  EXPECT_TRUE(canvas.AllPixelsAre(kGreen));
}

// A 32 x 32 picture: magenta background, a red square from (8, 8) to (23, 23)
// and a white pixel at (20, 10).
void DrawSource(Canvas& source) {
  source.Fill(RGB(255, 0, 255));
  GdiBrush red(CreateSolidBrush(RGB(255, 0, 0)));
  // The right and bottom edges of a RECT are exclusive, so 24 makes 23 the last red column and
  // row.
  RECT square{8, 8, 24, 24};
  FillRect(source.dc(), &square, red.get());
  SetPixel(source.dc(), 20, 10, RGB(255, 255, 255));
  GdiFlush();
}

// Tells whether the mask marks pixel (x, y), counted from the top left, as transparent. Mask rows
// are stored bottom-up, so in a 32-pixel-high image y = 0 is row 31. The image must have a layout,
// which a PNG block does not, because the optional is dereferenced unchecked.
bool MaskBit(const IconFile& icon, int n, int x, int y) {
  const auto layout = *icon.ImageLayoutOf(n);
  const auto row = icon.ImageData(n).subspan(layout.maskOffset + (layout.height - 1 - y) * layout.maskRowSize);
  return (row[static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
}

TEST(FileIconGdiTest, SetIconFromBitmapTakesColoursAndTransparentColour) {
  Canvas source(32, 32, RGB(0, 0, 0));
  DrawSource(source);
  IconFile icon;
  icon.AddImages(32, 32, 32);
  icon.AddImages(16, 16, 4);
  SetIconFromBitmap(icon, source.dc(), 1, 0, 0, false, kTransparentFromCorner, nullptr);
  // The 16 x 16 image is taken from (8, 8), so its corner pixel is the red square's first pixel,
  // not the magenta background.
  SetIconFromBitmap(icon, source.dc(), 2, 8, 8, false, kTransparentFromCorner, nullptr);

  const auto layout = *icon.ImageLayoutOf(1);
  auto pixel = [&](int x, int y) {
    // Skips to the bottom-up row and then 4 bytes per pixel: for (10, 10) that is row 21, byte 40.
    const auto p = icon.ImageData(1).subspan(layout.colourOffset + (31 - y) * layout.colourRowSize + x * 4, 3);
    return Rgb(p[2], p[1], p[0]);
  };
  EXPECT_EQ(pixel(0, 0), 0u);  // transparent pixels turn black
  EXPECT_TRUE(MaskBit(icon, 1, 0, 0));
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_FALSE(MaskBit(icon, 1, 10, 10));
  EXPECT_EQ(pixel(20, 10), Rgb(255, 255, 255));
  EXPECT_TRUE(MaskBit(icon, 1, 31, 31));
  // The height field counts the colour rows and the mask rows together, 2 * 32.
  EXPECT_EQ(ReadU32(icon.ImageData(1).data() + 8), 64u);  // the stored header keeps its full height

  // From (8, 8) with the corner colour red: red is transparent, white shows as
  // the 16-colour table's white (entry 15), everything else is masked.
  const auto four = *icon.ImageLayoutOf(2);
  const auto rows = icon.ImageData(2).subspan(four.colourOffset);
  auto index = [&](int x, int y) {
    const std::uint8_t byte = rows[(15 - y) * four.colourRowSize + x / 2];
    // Two pixels share a byte, the even one in the high half: x = 12 is the upper four bits of
    // byte 6.
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
  };
  // The white source pixel (20, 10) lands at (20 - 8, 10 - 8) = (12, 2).
  EXPECT_EQ(index(12, 2), 15);
  EXPECT_FALSE(MaskBit(icon, 2, 12, 2));
  EXPECT_EQ(index(0, 0), 0);
  EXPECT_TRUE(MaskBit(icon, 2, 0, 0));
}

TEST(FileIconGdiTest, SetIconFromBitmapCanTakeTheMaskFromAnotherPicture) {
  Canvas source(32, 32, RGB(0, 0, 0));
  DrawSource(source);
  Canvas mask(32, 32, RGB(0, 0, 0));  // black: transparent
  // White marks the visible part, columns 0 to 15; the rest of the mask picture stays black.
  RECT shows{0, 0, 16, 32};
  GdiBrush white(CreateSolidBrush(RGB(255, 255, 255)));
  FillRect(mask.dc(), &shows, white.get());
  IconFile icon;
  icon.AddImages(32, 32, 32);
  SetIconFromBitmap(icon, source.dc(), 1, 0, 0, true, RGB(255, 0, 0), mask.dc());
  EXPECT_FALSE(MaskBit(icon, 1, 0, 0));  // magenta shows: the mask picture decides
  // Red is the transparent colour passed in, yet this red pixel stays visible.
  EXPECT_FALSE(MaskBit(icon, 1, 10, 10));
  EXPECT_TRUE(MaskBit(icon, 1, 20, 10));
  EXPECT_TRUE(MaskBit(icon, 1, 31, 31));

  // The result draws back as it was taken.
  Canvas target(32, 32, RGB(0, 255, 0));
  DrawIconImage(icon, target.dc(), 1, 1, 0, 0, 0, 0, SRCAND);
  DrawIconImage(icon, target.dc(), 1, 0, 0, 0, 0, 0, SRCINVERT);
  EXPECT_EQ(target.Pixel(0, 0), Rgb(255, 0, 255));
  EXPECT_EQ(target.Pixel(10, 10), kRed);
  // The source is white here, but column 20 lies under the black half of the mask picture, so the
  // green target shows through.
  EXPECT_EQ(target.Pixel(20, 10), kGreen);
}

}  // namespace
}  // namespace quenby::icons
