#include "imaging/win/alpha_bitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/tests/picture_fixture.h"
#include "platform/core/error.h"
#include "platform/testing/test_paths.h"

namespace quenby::imaging {
namespace {

using testing::Bgra;
using testing::PixelAt;

// A top-down 32-bit DIB section to draw on and read back.
struct Canvas {
  Canvas(int width, int height) : width(width), height(height) {
    // The negative height asks for a top-down section, so bits[0] is the top-left pixel.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0));
    bits = static_cast<std::uint32_t*>(memory);
    dc.reset(CreateCompatibleDC(nullptr));
    select.emplace(dc.get(), bitmap.get());
  }
  void Fill(std::uint32_t value) {
    // GDI may batch drawing calls; without the flush, a pending one could land after this direct
    // write.
    GdiFlush();
    std::fill(bits, bits + width * height, value);
  }
  std::uint32_t At(int x, int y) {  // y counts from the top
    GdiFlush();
    // Pixels of 32 bits need no row padding, so the stride is exactly width.
    return bits[y * width + x];
  }
  // Members are destroyed in reverse order: select goes before the dc and bitmap it was built
  // from.
  int width, height;
  GdiBitmap bitmap;
  MemoryDC dc;
  std::optional<SelectGuard> select;
  std::uint32_t* bits = nullptr;
};

// Packs a pixel as Canvas stores it, 0xAARRGGBB. Alpha is widened first because shifting a
// promoted int of 128 or more by 24 would reach the sign bit.
std::uint32_t Word(Bgra p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }

TEST(AlphaDIBSection, CreateMakesBottomUpZeroedSectionSelectedIntoItsDC) {
  AlphaBitmap picture;
  EXPECT_EQ(picture.DIBSectionBitsPtr(), nullptr);
  ASSERT_TRUE(picture.Create(3, 1));
  EXPECT_EQ(picture.BytesPerScanLine(), 12);
  EXPECT_EQ(std::vector<std::uint8_t>(picture.DIBSectionBitsPtr(), picture.DIBSectionBitsPtr() + 12),
            std::vector<std::uint8_t>(12, 0));
  EXPECT_TRUE(picture.AreAllAlphaBytesZero());
  EXPECT_EQ(GetCurrentObject(picture.hdc(), OBJ_BITMAP), picture.hDib());
  DIBSECTION section{};
  ASSERT_EQ(GetObjectW(picture.hDib(), sizeof section, &section), int(sizeof section));
  EXPECT_EQ(section.dsBmih.biHeight, 1);
  EXPECT_EQ(section.dsBmih.biBitCount, 32);
  EXPECT_EQ(section.dsBm.bmBits, picture.DIBSectionBitsPtr());

  picture.Release();
  EXPECT_EQ(picture.DIBSectionBitsPtr(), nullptr);
  EXPECT_EQ(picture.hdc(), nullptr);
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Height(), 1);
  EXPECT_FALSE(picture.SavePicture(L"unused.bmp"));
}

TEST(AlphaDIBSection, CreateFromHBitmapCopiesTopLeftToLastMemoryRow) {
  Canvas source(2, 3);
  source.Fill(0x00808080);
  source.bits[0] = 0x00112233;  // top-left
  source.bits[5] = 0x00445566;  // bottom-right
  // Both while the bitmap is selected into its owner's device context and
  // while it is free.
  for (bool selected : {true, false}) {
    // The selected pass must run first, since the selection is not restored. GDI lets a bitmap be
    // in only one device context at a time, hence the two cases.
    if (!selected) source.select.reset();
    AlphaBitmap picture;
    picture.CreateFromHBitmap(source.bitmap.get());
    ASSERT_EQ(picture.Width(), 2);
    ASSERT_EQ(picture.Height(), 3);
    // The source words have a zero top byte; setting alpha to 255 fixes the fourth byte and leaves
    // the colours as copied.
    picture.SetAlpha(255);
    // The top line of three is memory row 2, and 0x00112233 lies in memory as 33 22 11.
    EXPECT_EQ(PixelAt(picture.Pixels(), 0, 2), (Bgra{0x33, 0x22, 0x11, 255})) << selected;
    EXPECT_EQ(PixelAt(picture.Pixels(), 1, 0), (Bgra{0x66, 0x55, 0x44, 255})) << selected;
    EXPECT_EQ(PixelAt(picture.Pixels(), 1, 1), (Bgra{0x80, 0x80, 0x80, 255})) << selected;
  }
}

TEST(AlphaDIBSection, LoadPictureBltCopiesRequestedRectangle) {
  Canvas source(4, 4);
  source.Fill(0x000000FF);
  source.bits[1 * 4 + 2] = 0x0000FF00;  // column 2 of the second line from the top
  AlphaBitmap picture;
  ASSERT_TRUE(picture.Create(2, 2));
  picture.LoadPictureBlt(source.dc.get(), 1, 1, -1, -1, SRCCOPY);
  GdiFlush();
  // Source (2, 1) less the origin (1, 1) is device point (1, 0), which is memory row 1 of the two.
  EXPECT_EQ(PixelAt(picture.Pixels(), 1, 1)[1], 0xFF);  // device point (1, 0)
  EXPECT_EQ(PixelAt(picture.Pixels(), 0, 1)[0], 0xFF);
}

TEST(AlphaDIBSection, SetBackgroundColorFillsWithTranslatedColour) {
  AlphaBitmap picture;
  ASSERT_TRUE(picture.Create(3, 2));
  picture.SetBackgroundColor(RGB(10, 20, 30));
  for (std::int32_t r = 0; r < 2; ++r) {
    for (std::int32_t x = 0; x < 3; ++x) {
      const Bgra p = PixelAt(picture.Pixels(), x, r);
      // Alpha is replaced by 0 on both sides, so only the colour bytes are compared.
      EXPECT_EQ((Bgra{p[0], p[1], p[2], 0}), (Bgra{30, 20, 10, 0}));
    }
  }
  // A system colour reference is resolved first.
  picture.SetBackgroundColor(0x80000000 | COLOR_WINDOW);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const Bgra p = PixelAt(picture.Pixels(), 0, 0);
  EXPECT_EQ(RGB(p[2], p[1], p[0]), window);
}

TEST(AlphaDIBSection, SetColourTransparentTakesOleColour) {
  AlphaBitmap picture;
  ASSERT_TRUE(picture.Create(2, 1));
  picture.SetBackgroundColor(RGB(255, 255, 255));
  picture.SetAlpha(255);
  // One step off white in blue alone, to show that near matches are left as they are.
  picture.Pixels().Pixel(1, 0)[0] = 254;
  picture.SetColourTransparent(RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(picture.Pixels(), 0, 0), (Bgra{0, 0, 0, 0}));
  EXPECT_EQ(PixelAt(picture.Pixels(), 1, 0), (Bgra{254, 255, 255, 255}));
  picture.SetColourTransparent(0xFFFFFFFF);  // "no colour" matches nothing
  EXPECT_EQ(PixelAt(picture.Pixels(), 1, 0), (Bgra{254, 255, 255, 255}));
  // Pixel 0 was cleared to four zero bytes, so its colour now matches black and only its alpha
  // changes.
  picture.ResetColourTransparent(RGB(0, 0, 0));
  EXPECT_EQ(PixelAt(picture.Pixels(), 0, 0), (Bgra{0, 0, 0, 255}));
}

TEST(AlphaDIBSection, AlphaPaintPictureBlendsPerPixelAndStretches) {
  AlphaBitmap picture;
  ASSERT_TRUE(picture.Create(2, 1));
  // Left: opaque red; right: fully transparent.
  std::uint8_t* p = picture.DIBSectionBitsPtr();
  // Create zeroes the memory, so these two bytes make the left pixel opaque red and the right one
  // stays clear.
  p[2] = 255;
  p[3] = 255;
  Canvas canvas(4, 2);
  canvas.Fill(0x00FFFFFF);
  // Doubling both sides puts the left pixel on columns 0 and 1. Column 2, next to the seam, is not
  // checked.
  picture.AlphaPaintPicture(canvas.dc.get(), 0, 0, 4, 2, 0, 0, 2, 1, 255);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(canvas.At(0, y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(canvas.At(1, y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(canvas.At(3, y) & 0xFFFFFF, 0xFFFFFFu);
  }
}

TEST(AlphaDIBSection, PaintPictureCopiesWithAndWithoutDrawDib) {
  for (bool drawDib : {false, true}) {
    AlphaBitmap picture;
    // Set before Create on purpose, to show that Create keeps it.
    picture.UseDrawDib(drawDib);
    ASSERT_TRUE(picture.Create(2, 2));
    EXPECT_EQ(picture.UseDrawDib(), drawDib) << "the setting survives Create";
    picture.SetBackgroundColor(RGB(0, 0, 200));
    picture.SetAlpha(255);
    picture.Pixels().Pixel(0, 1)[1] = 100;  // top-left: green 100
    Canvas canvas(3, 3);
    canvas.Fill(0);
    picture.PaintPicture(canvas.dc.get(), 1, 1);
    // 0x0064C8 is red 0, green 100, blue 200: the top-left pixel lands at the paint origin (1, 1),
    // and canvas pixel (0, 0) stays untouched.
    EXPECT_EQ(canvas.At(1, 1) & 0xFFFFFF, 0x0064C8u) << "DrawDib " << drawDib;
    EXPECT_EQ(canvas.At(2, 2) & 0xFFFFFF, 0x0000C8u) << "DrawDib " << drawDib;
    EXPECT_EQ(canvas.At(0, 0), 0u) << "DrawDib " << drawDib;
    picture.UseDrawDib(false);
    EXPECT_FALSE(picture.UseDrawDib());
  }
}

TEST(AlphaDIBSection, SavePictureWritesHeaderInfoAndPixels) {
  quenby::testing::TempFolder folder;
  AlphaBitmap picture;
  ASSERT_TRUE(picture.Create(2, 2));
  picture.DIBSectionBitsPtr()[0] = 7;
  picture.DIBSectionBitsPtr()[15] = 9;
  const auto path = folder / "saved.bmp";
  ASSERT_TRUE(picture.SavePicture(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // 14 bytes of file header, 40 of info header, 4 more before the pixels, then 2 x 2 x 4 = 16 of
  // pixels. The pixels therefore start at 58, and memory byte 15 is file byte 73.
  ASSERT_EQ(bytes.size(), 74u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[2], 74);
  EXPECT_EQ(bytes[10], 58);
  EXPECT_EQ(bytes[14], 40);
  EXPECT_EQ(bytes[14 + 4], 2);
  EXPECT_EQ(bytes[58], 7);
  EXPECT_EQ(bytes[73], 9);
}

TEST(AlphaDIBSection, SavePictureToUncreatableFileRaisesError17) {
  quenby::testing::TempFolder folder;
  AlphaBitmap picture;
  ASSERT_TRUE(picture.Create(1, 1));
  try {
    // The folder "missing" is never made, so the file cannot be created.
    picture.SavePicture(folder / "missing" / "saved.bmp");
    FAIL() << "no error";
  } catch (const ObjectError& e) {
    EXPECT_EQ(e.Number(), 17);
    EXPECT_EQ(e.Source(), ErrorSource("cDIBSection"));
    EXPECT_FALSE(e.Description().empty());
  }
}

TEST(AlphaDIBSection, AlphaResampleMakesNewPicture) {
  AlphaBitmap picture;
  ASSERT_TRUE(picture.Create(4, 2));
  picture.SetBackgroundColor(RGB(0, 0, 0));
  // Alpha is set after the fill, so the result does not depend on what the fill leaves in the
  // fourth byte.
  picture.SetAlpha(255);
  const auto scaled = picture.AlphaResample(2);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->Width(), 2);
  // 2 x 2 / 4 = 1: the height follows the new width in proportion.
  EXPECT_EQ(scaled->Height(), 1);
  EXPECT_EQ(PixelAt(scaled->Pixels(), 1, 0), (Bgra{0, 0, 0, 255}));
  EXPECT_THROW(picture.AlphaResample(0), ObjectError);
  AlphaBitmap empty;
  EXPECT_THROW(empty.AlphaResample(16), ObjectError);
}

TEST(AlphaDIBSection, CopyToCountsRowsFromTheBottom) {
  AlphaBitmap from, to;
  ASSERT_TRUE(from.Create(1, 1));
  ASSERT_TRUE(to.Create(1, 3));
  from.DIBSectionBitsPtr()[3] = 255;
  from.CopyTo(to, 0, 1);
  // Row 1 is the middle row from either end, so the untouched row 2 is checked as well. Row 3 is
  // past the end and must throw.
  EXPECT_EQ(Word(PixelAt(to.Pixels(), 0, 1)), 0xFF000000u);
  EXPECT_EQ(Word(PixelAt(to.Pixels(), 0, 2)), 0u);
  EXPECT_THROW(from.CopyTo(to, 0, 3), ObjectError);
}

}  // namespace
}  // namespace quenby::imaging
