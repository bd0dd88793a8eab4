// Opening pictures under the real system: GDI+ formats against our own Targa
// reading of the same pixels, metafiles drawn here with GDI, and refusals.
#include "imaging/win/picture_loader.h"
#include "imaging/win/open_picture_file.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <vector>

#include "imaging/core/working_copy.h"
#include "platform/testing/test_paths.h"
#include "platform/win/handles.h"

namespace quenby::imaging {
namespace {

std::filesystem::path Picture(std::string_view name) {
  return testing::BinaryPath("imaging/tests/system_pictures") / name;
}

// Same size, and the same pixels within `tolerance` wherever either is visible.
void ExpectSamePixels(const AlphaPixels& ours, const AlphaPixels& reference, int tolerance) {
  // Equal sizes make one byte index valid in both pictures below.
  ASSERT_EQ(ours.Width(), reference.Width());
  ASSERT_EQ(ours.Height(), reference.Height());
  int mismatches = 0;
  for (std::size_t i = 0; i < ours.Bytes().size(); i += 4) {
    const std::uint8_t* a = &ours.Bytes()[i];
    const std::uint8_t* b = &reference.Bytes()[i];
    // Where both pixels are fully transparent their colours may differ. If only one is, all four
    // channels are compared and the alpha shows the difference.
    const int channels = a[3] == 0 && b[3] == 0 ? 0 : 4;
    for (int c = 0; c < channels; ++c) {
      // Every mismatch is counted, but only the first three are printed.
      if (std::abs(a[c] - b[c]) > tolerance && ++mismatches <= 3) {
        ADD_FAILURE() << "byte " << i + c << ": " << int(a[c]) << " against " << int(b[c]);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PictureLoader, SystemFormatsGiveTheSamePixelsAsOurReaders) {
  struct Case {
    const char* file;
    const char* reference;
    int tolerance;
  };
  const Case cases[] = {
      {"alpha.png", "alpha.tga", 0},
      {"alpha.tif", "alpha.tga", 0},
      {"binary.gif", "binary.tga", 0},
      {"opaque.jpg", "opaque.tga", 16},  // JPEG rings a little at hard edges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The catch sits inside the loop, so a file that cannot be read fails its own case and the
    // others still run.
    try {
      ExpectSamePixels(LoadPictureFile(Picture(c.file)), LoadPictureFile(Picture(c.reference)), c.tolerance);
    } catch (const PictureError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(PictureLoader, ALargeJpegOpensAtTheDecodersSmallestScaleWithDetailToSpare) {
  // 3000 x 2000 with 1024 wanted: half (1500 x 1000) still has it, a quarter would not.
  const DecodedPicture half = LoadPictureFile(Picture("photo.jpg"), kMaxWorkingSide, kDecodeDetailSide);
  EXPECT_NE(half.scaling, DecodeScaling::Whole);
  std::printf("3000 x 2000 JPEG %s\n", half.scaling == DecodeScaling::WhileDecoding
                                           ? "scaled by the decoder"
                                           : "decoded whole and reduced (the decoder cannot scale)");
  ExpectSamePixels(half.pixels, LoadPictureFile(Picture("photo_half.tga")), 24);

  struct Case {
    const char* file;
    std::int32_t detailSide;
    std::int32_t width, height;
  };
  const Case cases[] = {
      {"photo.jpg", 500, 750, 500},     // a quarter keeps 500
      {"photo.jpg", 0, 3000, 2000},     // no reduction asked
      {"photo.jpg", 1501, 3000, 2000},  // half would be too small
      {"alpha.png", 1, 11, 6},          // only a JPEG decoder scales
  };
  for (const Case& c : cases) {
    const DecodedPicture picture = LoadPictureFile(Picture(c.file), kMaxWorkingSide, c.detailSide);
    EXPECT_EQ(picture.pixels.Width(), c.width) << c.file << " for " << c.detailSide;
    EXPECT_EQ(picture.pixels.Height(), c.height) << c.file << " for " << c.detailSide;
    EXPECT_EQ(picture.scaling == DecodeScaling::Whole, c.width == 3000 || c.width == 11) << c.file;
  }
}

// The metafiles below hold a red square in the middle of a 40 x 20 picture.
void DrawRedSquare(HDC dc) {
  const GdiBrush red(CreateSolidBrush(RGB(255, 0, 0)));
  // RECT leaves out its right and bottom edges: the square is 20 x 10, with margins of 10 and 5 on
  // the 40 x 20 picture.
  const RECT square{10, 5, 30, 15};
  FillRect(dc, &square, red.get());
}

void ExpectRedMiddle(const AlphaPixels& picture) {
  ASSERT_GT(picture.Width(), 0);
  const ConstPixelView view = picture.View();
  // The middle is taken from the loaded size, so a picture that comes out a pixel or two off 40 x
  // 20 still hits the square.
  const std::uint8_t* middle = view.Pixel(view.width / 2, view.height / 2);
  EXPECT_EQ(middle[2], 255);
  EXPECT_EQ(middle[1], 0);
  EXPECT_EQ(middle[3], 255);
}

TEST(PictureLoader, DrawsAnEnhancedMetafileOnATransparentPicture) {
  const testing::TempFolder folder;
  const std::filesystem::path path = folder / "square.emf";
  {
    HDC screen = GetDC(nullptr);
    // Hundredths of a millimetre per pixel, rounded down: 320 mm over 1920 pixels gives 32000 /
    // 1920 = 16.
    const int mmPerPixelX = GetDeviceCaps(screen, HORZSIZE) * 100 / GetDeviceCaps(screen, HORZRES);
    const int mmPerPixelY = GetDeviceCaps(screen, VERTSIZE) * 100 / GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    const RECT frame{0, 0, 40 * mmPerPixelX, 20 * mmPerPixelY};  // hundredths of a millimetre
    // A null reference device means the current display, the one measured above.
    HDC recording = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(recording, nullptr);
    DrawRedSquare(recording);
    // Closing finishes the file on disk; deleting the handle afterwards leaves that file in place.
    DeleteEnhMetaFile(CloseEnhMetaFile(recording));
  }
  const AlphaPixels picture = LoadPictureFile(path);
  ExpectRedMiddle(picture);
  EXPECT_EQ(picture.View().Pixel(0, 0)[3], 0);  // outside the square nothing was drawn
}

// A Windows metafile behind the placeable header that gives its size (1440 units an inch).
TEST(PictureLoader, DrawsAPlaceableWindowsMetafile) {
  // With no file name the metafile is recorded in memory, and its bytes are fetched below.
  HDC recording = CreateMetaFileW(nullptr);
  ASSERT_NE(recording, nullptr);
  // Makes the picture 40 x 20 logical units, so the square stays in the middle at whatever size it
  // is played.
  SetWindowExtEx(recording, 40, 20, nullptr);
  DrawRedSquare(recording);
  HMETAFILE metafile = CloseMetaFile(recording);
  // The first call, without a buffer, gives only the size; the second copies the records.
  std::vector<std::uint8_t> records(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(records.size()), records.data());
  DeleteMetaFile(metafile);

  // The key with its low word first, a handle, left, top, right, bottom, units an inch and two
  // reserved words. A pixel at 96 to the inch is 1440 / 96 = 15 units, so the right edge is 600.
  const std::uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 40 * 15, 20 * 15, 1440, 0, 0};
  std::uint16_t checksum = 0;
  // The header's last word is the exclusive or of the ten before it.
  for (const std::uint16_t word : words) checksum ^= word;
  const testing::TempFolder folder;
  const std::filesystem::path path = folder / "square.wmf";
  {
    // The block closes the stream, so the file is complete before it is loaded.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words), sizeof words);
    out.write(reinterpret_cast<const char*>(&checksum), 2);
    out.write(reinterpret_cast<const char*>(records.data()), static_cast<std::streamsize>(records.size()));
  }
  ExpectRedMiddle(LoadPictureFile(path));
}

// An empty string means the file loaded. Exceptions other than PictureError pass through and fail
// the test.
std::string Refusal(const std::filesystem::path& path) {
  try {
    LoadPictureFile(path);
  } catch (const PictureError& error) {
    return error.what();
  }
  return "";
}

TEST(PictureLoader, RefusesDamagedMissingAndUnknownFilesWithAReason) {
  const testing::TempFolder folder;
  std::ifstream in(Picture("alpha.png"), std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), {});
  // The first half keeps the PNG signature, so the file is still known as a PNG and fails on its
  // missing data.
  std::ofstream(folder / "half.png", std::ios::binary) << png.substr(0, png.size() / 2);
  std::ofstream(folder / "notes.pcd", std::ios::binary) << "nothing here";
  EXPECT_NE(Refusal(folder / "half.png"), "");
  EXPECT_EQ(Refusal(folder / "notes.pcd"), "the file is not a picture in a format this program reads");
  EXPECT_NE(Refusal(folder / "missing.png"), "");
}

TEST(PictureLoader, AFailedOpenKeepsTheEditorsPictureAndNamesTheFile) {
  PictureEditor editor;
  ASSERT_EQ(OpenPictureFile(editor, Picture("alpha.png")), std::nullopt);
  EXPECT_EQ(editor.PictureWidth(), 11);
  const testing::TempFolder folder;
  // 18 zero bytes are a complete Targa header, so the refusal comes from picture type 0 and not
  // from the length.
  std::ofstream(folder / "damaged.tga", std::ios::binary) << std::string(18, '\0');
  EXPECT_EQ(OpenPictureFile(editor, folder / "damaged.tga"), L"damaged.tga: the Targa picture type is not supported");
  EXPECT_EQ(editor.PictureWidth(), 11);
  EXPECT_EQ(editor.PictureHeight(), 6);
}

TEST(PictureLoader, TheEditorWorksOnALargePictureReduced) {
  // A grey Targa of 5000 x 100, uncompressed.
  const testing::TempFolder folder;
  std::string targa(18, '\0');
  // Type 3 is uncompressed grey; the width is stored low byte first (5000 is 0x1388, so 0x88,
  // 0x13), then the height and 8 bits a pixel.
  targa[2] = 3, targa[12] = char(5000 & 0xFF), targa[13] = char(5000 >> 8), targa[14] = 100, targa[16] = 8;
  targa.append(5000 * 100, char(90));
  std::ofstream(folder / "wide.tga", std::ios::binary) << targa;
  PictureEditor editor;
  ASSERT_EQ(OpenPictureFile(editor, folder / "wide.tga"), std::nullopt);
  EXPECT_EQ(editor.PictureWidth(), kMaxWorkingSide);
  EXPECT_EQ(editor.PictureHeight(), 82);  // 4096 x 100 / 5000, rounded up
}

// Bytes of memory committed by this process. The structure starts zeroed, so a failed query gives
// 0.
std::size_t Commit() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

// The highest commit while it lives, sampled every millisecond (the system's
// own peak figure is not kept under every system).
class CommitWatch {
 public:
  CommitWatch()
      : watcher_([this](std::stop_token stop) {
          while (!stop.stop_requested()) {
            // Only the watcher thread writes the peak, so the separate load and store lose no
            // update.
            peak_ = std::max<std::size_t>(peak_, Commit());
            Sleep(1);
          }
        }) {}
  // Stops and joins the thread before reading, so no sample comes later. Call it once: a second
  // join would throw.
  std::size_t Peak() {
    watcher_.request_stop();
    watcher_.join();
    return peak_;
  }

 private:
  // Declared before the thread, so that it exists when sampling starts and outlives the thread's
  // join on destruction.
  std::atomic<std::size_t> peak_{0};
  std::jthread watcher_;
};

// A file larger than the picture kept from it is read where it lies, not
// copied: what the load adds at its peak is about the reduced picture.
TEST(PictureLoader, ALargeFileIsNotHeldInMemoryWhileItIsReduced) {
  // A grey Targa of 9000 x 8000 at 8 bits, uncompressed: 72 MB.
  const testing::TempFolder folder;
  std::string header(18, '\0');
  header[2] = 3, header[12] = char(9000 & 0xFF), header[13] = char(9000 >> 8);
  header[14] = char(8000 & 0xFF), header[15] = char(8000 >> 8), header[16] = 8;
  {
    std::ofstream out(folder / "large.tga", std::ios::binary);
    out << header;
    const std::string row(9000, char(90));
    // Written row by row, so that the test itself does not hold the 72 MB it is about to measure
    // against.
    for (int y = 0; y < 8000; ++y) out << row;
  }
  // Taken after the file is written and before the watch starts, so the difference covers the
  // load.
  const std::size_t before = Commit();
  CommitWatch watch;
  const AlphaPixels picture = LoadPictureFile(folder / "large.tga", kMaxWorkingSide);
  const std::size_t added = watch.Peak() - before;
  EXPECT_EQ(picture.Width(), kMaxWorkingSide);
  const std::size_t kept = static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4;
  // 4096 x 3641 pixels at 4 bytes are about 60 MB, which puts the limit near 89 MB. A copy of the
  // 72 MB file beside the picture would reach about 132 MB and fail.
  EXPECT_LT(added, kept + kept / 2) << "added " << added << " bytes for a picture of " << kept;
}

}  // namespace
}  // namespace quenby::imaging
