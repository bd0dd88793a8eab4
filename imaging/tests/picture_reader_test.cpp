// Our picture readers against ImageMagick: every sample file, written by
// ImageMagick or put together byte by byte for the variants it does not
// write, must decode to the pixels ImageMagick reads from it.
#include "imaging/core/picture_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "imaging/tests/imagemagick.h"
#include "imaging/tests/picture_fixture.h"
#include "platform/testing/test_paths.h"

namespace quenby::imaging {
namespace {

using testing::Bgra;
using testing::Bytes;
using testing::CommandOutput;
using testing::Quoted;

// Two sources: one with transparent and half-transparent parts, one opaque.
const testing::TempFolder& Samples() {
  static const testing::TempFolder folder;
  static const bool drawn = [] {
    CommandOutput(
        "convert -size 13x7 xc:none -fill 'rgb(200,40,10)' -draw 'rectangle 2,1 10,5' "
        "-fill 'rgba(20,200,90,0.5)' -draw 'rectangle 0,0 4,3' -fill 'rgb(10,20,250)' "
        "-draw 'point 12,6' -depth 8 " +
        Quoted(folder / "alpha.png"));
    CommandOutput("convert " + Quoted(folder / "alpha.png") +
                  " -background 'rgb(250,230,60)' -alpha remove "
                  "-depth 8 " +
                  Quoted(folder / "opaque.png"));
    return true;
  }();
  (void)drawn;
  return folder;
}

AlphaPixels ReadFile(const std::filesystem::path& path) {
  const Bytes bytes = testing::ReadFileBytes(path);
  return ReadPicture(bytes, path.extension().string());
}

// Our pixels against ImageMagick's, each channel within `tolerance`.
// `reference` is the file ImageMagick reads for the expected pixels, when it
// cannot read `path` itself.
void ExpectSameAsImageMagick(const std::filesystem::path& path, int tolerance = 0,
                             const std::filesystem::path& reference = {}) {
  SCOPED_TRACE(path.filename().string());
  const Bytes expected = testing::ImageMagickRgba(reference.empty() ? path : reference);
  AlphaPixels picture;
  try {
    picture = ReadFile(path);
  } catch (const PictureError& error) {
    FAIL() << error.what();
  }
  ASSERT_EQ(expected.size(), picture.Bytes().size());
  const ConstPixelView view = picture.View();
  int mismatches = 0;
  for (std::int32_t y = 0; y < view.height; ++y) {
    for (std::int32_t x = 0; x < view.width; ++x) {
      const std::uint8_t* ours = view.Pixel(x, view.height - 1 - y);
      const std::uint8_t* theirs = &expected[(static_cast<std::size_t>(y) * view.width + x) * 4];
      const int got[4] = {ours[2], ours[1], ours[0], ours[3]};
      for (int c = 0; c < 4; ++c) {
        if (std::abs(got[c] - theirs[c]) > tolerance && ++mismatches <= 3) {
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": ours " << got[c] << ", ImageMagick "
                        << int(theirs[c]);
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

struct WrittenCase {
  const char* file;     // extension or "prefix:" tells ImageMagick the format
  const char* source;   // alpha.png or opaque.png
  const char* options;  // how ImageMagick writes it
  int tolerance;
  // ImageMagick 6 cannot read its own uncompressed Photoshop files and blends
  // the composite of one with transparency: those are checked against what
  // ImageMagick reads from this sample instead.
  const char* reference = nullptr;
};

// Format x depth x compression, as ImageMagick writes them.
const WrittenCase kWritten[] = {
    {"plain.pbm", "opaque.png", "-monochrome -compress none", 0},
    {"raw.pbm", "opaque.png", "-monochrome", 0},
    {"plain.pgm", "opaque.png", "-colorspace Gray -compress none", 0},
    {"raw.pgm", "opaque.png", "-colorspace Gray", 0},
    {"plain.ppm", "opaque.png", "-compress none", 0},
    {"raw.ppm", "opaque.png", "", 0},
    {"raw16.ppm", "opaque.png", "-depth 16", 1},
    {"rgb24.tga", "opaque.png", "", 0},
    {"rgba32.tga", "alpha.png", "", 0},
    {"rgba32_rle.tga", "alpha.png", "-compress RLE", 0},
    {"top_left.tga", "alpha.png", "-orient TopLeft", 0},
    {"mapped.tga", "opaque.png", "-type Palette", 0},
    {"mapped_rle.tga", "opaque.png", "-type Palette -compress RLE", 0},
    {"grey.tga", "opaque.png", "-type Grayscale", 0},
    {"grey_rle.tga", "opaque.png", "-type Grayscale -compress RLE", 0},
    {"picture.vda", "alpha.png", "", 0},
    {"picture.vst", "opaque.png", "-compress RLE", 0},
    {"rgb24.pcx", "opaque.png", "", 0},
    {"rgba32.pcx", "alpha.png", "", 0},
    {"mapped8.pcx", "opaque.png", "-type Palette", 0},
    {"picture.wbmp", "opaque.png", "", 0},
    {"rgba_rle.sgi", "alpha.png", "-compress RLE", 0},
    {"rgb_verbatim.sgi", "opaque.png", "-compress None", 0},
    {"grey_rle.sgi", "opaque.png", "-type Grayscale -compress RLE", 0},
    {"grey_verbatim.sgi", "opaque.png", "-type Grayscale -compress None", 0},
    {"rgb_raw.psd", "opaque.png", "-type TrueColor -compress None", 0, "opaque.png"},
    {"rgb_packbits.psd", "opaque.png", "-type TrueColor -compress RLE", 0},
    {"rgba_packbits.psd", "alpha.png", "-compress RLE", 0, "alpha.png"},
    {"grey_packbits.psd", "opaque.png", "-type Grayscale -compress RLE", 0},
    {"grey_raw.psd", "opaque.png", "-type Grayscale -compress None", 0, "grey_packbits.psd"},
    {"rgb24.bmp", "opaque.png", "-type TrueColor bmp3:", 0},
    {"argb32.bmp", "alpha.png", "", 0},
    {"mapped8.bmp", "opaque.png", "-type Palette bmp3:", 0},
    {"mapped4.bmp", "opaque.png", "-colors 16 -type Palette bmp3:", 0},
    {"mono1.bmp", "opaque.png", "-monochrome bmp3:", 0},
    {"rle8.bmp", "opaque.png", "-type Palette -compress RLE bmp3:", 0},
    {"rgb555.bmp", "opaque.png", "-define bmp:subtype=RGB555", 1},
    {"rgb565.bmp", "opaque.png", "-define bmp:subtype=RGB565", 1},
    {"picture.rle", "opaque.png", "-type Palette -compress RLE bmp3:", 0},
    // 16 bits a sample, reduced to 8.
    {"rgba16_rle.sgi", "alpha.png", "-depth 16 -compress RLE", 0},
    {"rgb16_verbatim.sgi", "opaque.png", "-depth 16 -compress None", 0},
    // ImageMagick rounds the grey of 16 bits down to 8, ours to the nearest.
    {"grey16_rle.sgi", "opaque.png", "-type Grayscale -depth 16 -compress RLE", 1},
    {"rgb16_packbits.psd", "opaque.png", "-type TrueColor -depth 16 -compress RLE", 0},
    {"rgba16_packbits.psd", "alpha.png", "-depth 16 -compress RLE", 0, "alpha.png"},
    {"grey16_raw.psd", "opaque.png", "-type Grayscale -depth 16 -compress None", 0, "grey_packbits.psd"},
};

std::filesystem::path Written(const WrittenCase& c) {
  const std::filesystem::path path = Samples() / c.file;
  if (std::filesystem::exists(path)) return path;
  const std::string options = c.options;
  const auto prefixAt = options.find("bmp3:");
  const std::string flags = prefixAt == std::string::npos ? options : options.substr(0, prefixAt);
  const std::string prefix = prefixAt == std::string::npos ? "" : "bmp3:";
  CommandOutput("convert " + Quoted(Samples() / c.source) + " -depth 8 " + flags + " " + prefix + Quoted(path));
  return path;
}

TEST(PictureReader, ReadsWhatImageMagickWrites) {
  for (const WrittenCase& c : kWritten) {
    const std::filesystem::path reference = c.reference ? Samples() / c.reference : std::filesystem::path();
    ExpectSameAsImageMagick(Written(c), c.tolerance, reference);
  }
}

// ---- Variants put together by hand ----

void Put16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void Put32(Bytes& b, std::uint32_t v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

// A 16-bit Targa, 5 x 3, with the alpha bit and the origin given.
Bytes Targa16(std::uint8_t descriptor, bool runLength) {
  Bytes b = {0, 0, std::uint8_t(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, 5), Put16(b, 3);
  b.insert(b.end(), {16, descriptor});
  for (unsigned i = 0; i < 15; ++i) {
    const unsigned pixel = (i * 2131u + 77u) & 0x7FFFu;
    if (runLength && i % 5 == 0) {
      b.push_back(0x81);  // a run of two that crosses into the next pixel slot
      Put16(b, pixel | (i % 3 ? 0x8000u : 0u));
      ++i;
      continue;
    }
    if (runLength) b.push_back(0x00);
    Put16(b, pixel | (i % 3 ? 0x8000u : 0u));
  }
  return b;
}

// Little bitmaps in the forms ImageMagick does not write: RLE4 with skips
// and ends of line, and a top-down 24-bit picture.
Bytes Bitmap(std::uint16_t bits, std::int32_t height, std::uint32_t compression, const Bytes& palette,
             const Bytes& pixels) {
  Bytes b = {'B', 'M'};
  Put32(b, 54 + palette.size() + pixels.size());
  Put32(b, 0);
  Put32(b, static_cast<std::uint32_t>(54 + palette.size()));
  Put32(b, 40), Put32(b, 6), Put32(b, static_cast<std::uint32_t>(height));
  Put16(b, 1), Put16(b, bits);
  Put32(b, compression), Put32(b, static_cast<std::uint32_t>(pixels.size()));
  Put32(b, 0), Put32(b, 0), Put32(b, static_cast<std::uint32_t>(palette.size() / 4)), Put32(b, 0);
  b.insert(b.end(), palette.begin(), palette.end());
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

Bytes SixteenColours() {
  Bytes palette;
  for (int i = 0; i < 16; ++i)
    palette.insert(palette.end(), {std::uint8_t(i * 16), std::uint8_t(255 - i * 9), std::uint8_t(i * 5), 0});
  return palette;
}

// A PCX file of 6 x 3 from its decoded scan lines, run-length encoded.
Bytes Pcx(std::uint8_t bits, std::uint8_t planes, std::uint16_t bytesPerLine, const Bytes& lines) {
  Bytes b(128, 0);
  b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = bits;
  b[8] = 5, b[10] = 2;  // xMax, yMax
  for (int i = 0; i < 48; ++i) b[16 + i] = std::uint8_t(i * 37 + 11);
  b[65] = planes;
  b[66] = std::uint8_t(bytesPerLine);
  b[68] = 1;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t run = 1;
    while (i + run < lines.size() && lines[i + run] == lines[i] && run < 63) ++run;
    if (run > 1 || lines[i] >= 0xC0) b.push_back(std::uint8_t(0xC0 | run));
    b.push_back(lines[i]);
    i += run;
  }
  return b;
}

TEST(PictureReader, ReadsVariantsBuiltByHand) {
  struct Case {
    const char* file;
    Bytes bytes;
    int tolerance;  // ImageMagick rounds five-bit channels its own way
  };
  const Case cases[] = {
      {"alpha16_bottom_left.tga", Targa16(0x01, false), 1},
      {"alpha16_top_right.tga", Targa16(0x31, false), 1},
      {"rgb16_rle_bottom_right.tga", Targa16(0x10, true), 1},
      // RLE4: runs, literals padded to words, ends of line, end of bitmap.
      {"rle4.bmp", Bitmap(4, 4, 2, SixteenColours(), {3, 0x12, 0,    3,    0x45, 0x60, 0, 0, 6, 0xAB, 0, 0,
                                                      0, 6,    0x9E, 0x34, 0x5F, 0,    0, 0, 6, 0xCD, 0, 1}),
       0},
      {"top_down.bmp", Bitmap(24, -2, 0, {}, {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,
                                              15,  16,  17,  18,  0,   0,   200, 201, 202, 203, 204, 205, 206, 207,
                                              208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 0,   0}),
       0},
      {"planar4.pcx", Pcx(1, 4, 2, {0xA4, 0, 0x3C, 0, 0x0F, 0, 0xF0, 0, 0x55, 0, 0xAA, 0,
                                    0xCC, 0, 0x33, 0, 0xFF, 0, 0x00, 0, 0x81, 0, 0x7E, 0}),
       0},
      {"packed4.pcx", Pcx(4, 1, 4, {0x01, 0x23, 0x45, 0, 0x67, 0x89, 0xAB, 0, 0xCD, 0xEF, 0xF0, 0}), 0},
  };
  for (const Case& c : cases) {
    testing::WriteFileBytes(Samples() / c.file, c.bytes);
    ExpectSameAsImageMagick(Samples() / c.file, c.tolerance);
  }
}

// Transparency where ImageMagick and the format agree on nothing: pixels that
// RLE data skips stay transparent in our reader.
TEST(PictureReader, PixelsSkippedByRunLengthBitmapsAreTransparent) {
  const Bytes bytes = Bitmap(8, 2, 1, {0, 0, 255, 0, 0, 255, 0, 0},
                             {2, 0, 0, 0, 0, 2, 3, 0, 0, 1});  // bottom row red, then skip 3 right on the top row
  const AlphaPixels picture = ReadPicture(bytes, ".bmp");
  ASSERT_EQ(picture.Width(), 6);
  const ConstPixelView view = picture.View();
  EXPECT_EQ(view.Pixel(0, 0)[2], 255);
  EXPECT_EQ(view.Pixel(0, 0)[3], 255);
  EXPECT_EQ(view.Pixel(2, 0)[3], 0);
  EXPECT_EQ(view.Pixel(0, 1)[3], 0);
}

// ImageMagick reads one-bit PCX inverted; in the format 1 is white unless
// the header's two palette entries say otherwise.
TEST(PictureReader, OneBitPcxIsWhiteForOneUnlessItsPaletteSays) {
  Bytes file = Pcx(1, 1, 2, {0xA0, 0, 0, 0, 0, 0});
  std::fill_n(file.begin() + 16, 6, 0);
  const auto firstRow = [](const AlphaPixels& picture) {
    const ConstPixelView view = picture.View();
    return std::vector<int>{view.Pixel(0, 2)[0], view.Pixel(1, 2)[0], view.Pixel(2, 2)[0]};
  };
  EXPECT_EQ(firstRow(ReadPicture(file, ".pcx")), (std::vector<int>{255, 0, 255}));
  const std::uint8_t palette[6] = {10, 20, 30, 40, 50, 60};
  std::copy_n(palette, 6, file.begin() + 16);
  EXPECT_EQ(firstRow(ReadPicture(file, ".pcx")), (std::vector<int>{60, 30, 60}));
}

// ---- Detection ----

TEST(PictureReader, TellsFormatsByContentAndTheExtensionOnlyWithoutASignature) {
  struct Case {
    std::string bytes;
    const char* extension;
    PictureFormat format;
  };
  const Case cases[] = {
      {"BM", ".tga", PictureFormat::Bmp},
      {"\x89PNG\r\n\x1A\n", ".bmp", PictureFormat::Png},
      {"GIF89a", "", PictureFormat::Gif},
      {"\xFF\xD8\xFF\xE0", ".tga", PictureFormat::Jpeg},
      {std::string("II*\0", 4), "", PictureFormat::Tiff},
      {std::string("MM\0*", 4), "", PictureFormat::Tiff},
      {"8BPS", ".psd", PictureFormat::Psd},
      {"\x01\xDA\x01\x01", "", PictureFormat::Sgi},
      {"P6\n", ".pgm", PictureFormat::Netpbm},
      {"P7\n", ".ppm", PictureFormat::Unknown},
      {"Paint Shop Pro Image File\n", ".psp", PictureFormat::PaintShopPro},
      {std::string("\xD7\xCD\xC6\x9A\0\0", 6), "", PictureFormat::Wmf},
      {std::string("\0\0\x02\0", 4), "TGA", PictureFormat::Targa},
      {std::string("\0\0\x02\0", 4), ".Vda", PictureFormat::Targa},
      {std::string("\0\0\x02\0", 4), "vst", PictureFormat::Targa},
      {std::string("\0\0\x02\0", 4), ".wbmp", PictureFormat::Wbmp},
      {std::string("\0\0\x02\0", 4), ".pcd", PictureFormat::Unknown},
  };
  for (const Case& c : cases) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    EXPECT_EQ(DetectPictureFormat({data, c.bytes.size()}, c.extension), c.format) << c.bytes << " " << c.extension;
  }
  Bytes pcd(2048 + 7, 0);
  std::copy_n("PCD_IPI", 7, pcd.begin() + 2048);
  EXPECT_EQ(DetectPictureFormat(pcd, ".pcd"), PictureFormat::PhotoCd);
  // A Targa 2.0 footer names the format whatever the file is called.
  Bytes footed = testing::ReadFileBytes(Written(kWritten[7]));
  const std::string footer("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
  footed.insert(footed.end(), footer.begin(), footer.end());
  EXPECT_EQ(DetectPictureFormat(footed, ".dat"), PictureFormat::Targa);
}

// ---- Refusals ----

std::string Refusal(const Bytes& bytes, const char* extension) {
  try {
    ReadPicture(bytes, extension);
  } catch (const PictureError& error) {
    return error.what();
  }
  return "";
}

TEST(PictureReader, RefusesEveryTruncatedFileWithAReason) {
  for (const WrittenCase& c : kWritten) {
    const std::filesystem::path path = Written(c);
    const Bytes whole = testing::ReadFileBytes(path);
    // A PCX file ends with a palette that is not pixel data: it is cut into its header.
    const std::size_t inside = path.extension() == ".pcx" ? 140 : whole.size() / 2;
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{10}, inside}) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_NE(Refusal(cut, path.extension().c_str()), "") << c.file << " cut to " << length;
    }
  }
}

TEST(PictureReader, RefusesFormatsItCannotReadByName) {
  EXPECT_EQ(Refusal({'P', 'a', 'i', 'n', 't', ' ', 'S', 'h', 'o', 'p', ' ', 'P', 'r',
                     'o', ' ', 'I', 'm', 'a', 'g', 'e', ' ', 'F', 'i', 'l', 'e'},
                    ".psp"),
            "PaintShop Pro pictures cannot be read");
  EXPECT_EQ(Refusal({1, 2, 3}, ".xyz"), "the file is not a picture in a format this program reads");
  EXPECT_EQ(Refusal({}, ".bmp"), "the file is empty");
}

// Headers that claim more than the limits or than the file can hold are
// refused before any picture memory is taken.
TEST(PictureReader, RefusesSizesBeyondTheLimitsOrTheData) {
  auto targa = [](unsigned width, unsigned height, std::uint8_t type) {
    Bytes b = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, width), Put16(b, height);
    b.insert(b.end(), {24, 0, 0xFF, 1, 2, 3});
    return b;
  };
  EXPECT_EQ(Refusal(targa(30001, 1, 10), ".tga"), "the picture is too large (30001 x 1 pixels)");
  EXPECT_EQ(Refusal(targa(20000, 20000, 10), ".tga"), "the picture is too large (20000 x 20000 pixels)");
  EXPECT_EQ(Refusal(targa(16000, 16000, 10), ".tga"), "the file is truncated");
  EXPECT_EQ(Refusal(targa(16000, 16000, 2), ".tga"), "the file is truncated");
  EXPECT_EQ(Refusal(targa(0, 5, 2), ".tga"), "the picture has no pixels");

  Bytes netpbm = {'P', '5', ' ', '1', '6', '0', '0', '0', ' ', '1', '6', '0', '0', '0', ' ', '2', '5', '5', '\n', 0};
  EXPECT_EQ(Refusal(netpbm, ".pgm"), "the file is truncated");
  const Bytes rle8 = Bitmap(8, 30000, 1, {}, {0, 1});
  EXPECT_EQ(Refusal(rle8, ".bmp"), "the file is truncated");
  const Bytes pcx = Pcx(8, 3, 30000, {1});
  EXPECT_NE(Refusal(pcx, ".pcx"), "");
  Bytes sgi(512, 0);
  sgi[0] = 0x01, sgi[1] = 0xDA, sgi[2] = 1, sgi[3] = 1, sgi[5] = 3;
  sgi[6] = 0x3E, sgi[7] = 0x80, sgi[8] = 0x3E, sgi[9] = 0x80, sgi[11] = 1;  // 16000 x 16000, one channel
  EXPECT_EQ(Refusal(sgi, ".sgi"), "the file is truncated");
}

void PutBe16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)}); }
void PutBe32(Bytes& b, std::uint32_t v) { PutBe16(b, v >> 16), PutBe16(b, v & 0xFFFF); }

// Files made only of the longest runs their format has, `packets` of them.
// Each decodes to a picture of one colour; one packet fewer cannot fill it.
struct LongestRuns {
  const char* name;
  const char* extension;
  std::function<Bytes(int packets)> make;
  int packets;
  Bgra expected;  // blue, green, red, alpha
};

// PCX, one bit: 0xFF and a byte give 63 bytes; 126 bytes a line, 10 lines.
Bytes PcxRuns(int packets, std::uint16_t width, std::uint16_t height) {
  Bytes b(128, 0);
  b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = 1;
  b[8] = std::uint8_t((width - 1) & 0xFF), b[9] = std::uint8_t((width - 1) >> 8);
  b[10] = std::uint8_t((height - 1) & 0xFF), b[11] = std::uint8_t((height - 1) >> 8);
  b[65] = 1;
  const unsigned bytesPerLine = (width + 7) / 8;
  b[66] = std::uint8_t(bytesPerLine & 0xFF), b[67] = std::uint8_t(bytesPerLine >> 8);
  for (int i = 0; i < packets; ++i) b.insert(b.end(), {0xFF, 0xFF});
  return b;
}

// Targa, 24 bits: a byte and a pixel give 128 pixels; 128 x 10.
Bytes TargaRuns(int packets) {
  Bytes b = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(b, 128), Put16(b, 10);
  b.insert(b.end(), {24, 0});
  for (int i = 0; i < packets; ++i) b.insert(b.end(), {0xFF, 30, 60, 90});
  return b;
}

// Photoshop, RGB, PackBits: two bytes give 128; rows of 128 samples, 4 rows.
Bytes PsdRuns(int packets, int depth) {
  const int perRow = depth / 8;  // packets in a row of 128 samples
  Bytes b = {'8', 'B', 'P', 'S'};
  PutBe16(b, 1), b.insert(b.end(), 6, 0), PutBe16(b, 3), PutBe32(b, 4), PutBe32(b, 128);
  PutBe16(b, std::uint16_t(depth)), PutBe16(b, 3);
  PutBe32(b, 0), PutBe32(b, 0), PutBe32(b, 0), PutBe16(b, 1);
  for (int row = 0; row < 12; ++row) PutBe16(b, std::uint16_t(2 * perRow));
  for (int i = 0; i < packets; ++i) b.insert(b.end(), {0x81, std::uint8_t(i / perRow / 4 * 100 + 20)});
  return b;
}

// SGI, RGB, run-length: a control sample and a value give 127 samples; rows
// of 127, 3 rows. Each row is one run and an ending sample.
Bytes SgiRuns(int packets, int sampleBytes) {
  Bytes b(512, 0);
  b[0] = 0x01, b[1] = 0xDA, b[2] = 1, b[3] = std::uint8_t(sampleBytes), b[5] = 3;
  b[7] = 127, b[9] = 3, b[11] = 3;
  const int rows = 9;
  const std::uint32_t rowLength = std::uint32_t(sampleBytes) * 3;
  for (int row = 0; row < rows; ++row) PutBe32(b, std::uint32_t(512 + rows * 8) + std::uint32_t(row) * rowLength);
  for (int row = 0; row < rows; ++row) PutBe32(b, rowLength);
  for (int row = 0; row < packets; ++row) {
    const std::uint8_t value = std::uint8_t(row / 3 * 100 + 20);
    if (sampleBytes == 2) {
      b.insert(b.end(), {0, 127, value, value, 0, 0});
    } else {
      b.insert(b.end(), {127, value, 0});
    }
  }
  return b;
}

TEST(PictureReader, ReadsTheLongestRunsOfEachFormat) {
  const LongestRuns cases[] = {
      {"PCX", ".pcx", [](int n) { return PcxRuns(n, 1008, 10); }, 20, {255, 255, 255, 255}},
      {"Targa", ".tga", TargaRuns, 10, {30, 60, 90, 255}},
      {"Photoshop, 8 bits", ".psd", [](int n) { return PsdRuns(n, 8); }, 12, {220, 120, 20, 255}},
      {"Photoshop, 16 bits", ".psd", [](int n) { return PsdRuns(n, 16); }, 24, {220, 120, 20, 255}},
      {"SGI, 8 bits", ".sgi", [](int n) { return SgiRuns(n, 1); }, 9, {220, 120, 20, 255}},
      {"SGI, 16 bits", ".sgi", [](int n) { return SgiRuns(n, 2); }, 9, {220, 120, 20, 255}},
  };
  for (const LongestRuns& c : cases) {
    SCOPED_TRACE(c.name);
    AlphaPixels picture;
    ASSERT_NO_THROW(picture = ReadPicture(c.make(c.packets), c.extension));
    for (const Bgra& pixel : testing::AllPixels(picture.View())) ASSERT_EQ(pixel, c.expected);
    EXPECT_EQ(Refusal(c.make(c.packets - 1), c.extension), "the file is truncated");
  }
  // A 1-bit PCX that claims 16384 x 16384 (32 MB of scan lines) from half a
  // megabyte of the longest runs: refused before the picture is allocated.
  EXPECT_EQ(Refusal(PcxRuns(262144, 16384, 16384), ".pcx"), "the file is truncated");
}

TEST(PictureReader, RefusesDamagedContentWithAReason) {
  const Bytes psd32 = [] {
    Bytes b = testing::ReadFileBytes(Written(kWritten[25]));
    b[23] = 32;  // depth
    return b;
  }();
  EXPECT_EQ(Refusal(psd32, ".psd"), "only 8- and 16-bit Photoshop pictures are supported");
  Bytes sgi32 = testing::ReadFileBytes(Written(kWritten[22]));
  sgi32[3] = 4;  // bytes a sample
  EXPECT_EQ(Refusal(sgi32, ".sgi"), "only 8- and 16-bit SGI pictures are supported");
  Bytes sgi = testing::ReadFileBytes(Written(kWritten[21]));
  sgi[512] = 0xFF;  // first row's offset now beyond the file
  EXPECT_EQ(Refusal(sgi, ".sgi"), "the file is truncated");
  Bytes bmp = testing::ReadFileBytes(Written(kWritten[30]));
  bmp[28] = 7;  // 7 bits a pixel
  EXPECT_EQ(Refusal(bmp, ".bmp"), "the bitmap's colour depth is not supported");
  EXPECT_EQ(Refusal({'P', '3', ' ', '1', ' ', '1', ' ', '2', '5', '5', ' ', 'x', ' ', 'y', ' ', 'z'}, ".ppm"),
            "the header is damaged");
}

}  // namespace
}  // namespace quenby::imaging
