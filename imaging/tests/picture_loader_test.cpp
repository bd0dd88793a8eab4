// Opening pictures under the real system: GDI+ formats against our own Targa
// reading of the same pixels, metafiles drawn here with GDI, and refusals.
#include "imaging/win/picture_loader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>

#include "platform/testing/test_paths.h"

namespace quenby {
namespace {

std::filesystem::path Picture(std::string_view name) {
  return testing::BinaryPath("imaging/tests/system_pictures") / name;
}

// Same size, and the same pixels within `tolerance` wherever either is visible.
void ExpectSamePixels(const AlphaPixels& ours, const AlphaPixels& reference, int tolerance) {
  ASSERT_EQ(ours.Width(), reference.Width());
  ASSERT_EQ(ours.Height(), reference.Height());
  int mismatches = 0;
  for (std::size_t i = 0; i < ours.Bytes().size(); i += 4) {
    const std::uint8_t* a = &ours.Bytes()[i];
    const std::uint8_t* b = &reference.Bytes()[i];
    const int channels = a[3] == 0 && b[3] == 0 ? 0 : 4;
    for (int c = 0; c < channels; ++c) {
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
    try {
      ExpectSamePixels(LoadPictureFile(Picture(c.file)), LoadPictureFile(Picture(c.reference)), c.tolerance);
    } catch (const PictureError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

TEST(PictureLoader, DrawsAnEnhancedMetafileOnATransparentPicture) {
  const testing::TempFolder folder;
  const std::filesystem::path path = folder / "square.emf";
  {
    HDC screen = GetDC(nullptr);
    const int mmPerPixelX = GetDeviceCaps(screen, HORZSIZE) * 100 / GetDeviceCaps(screen, HORZRES);
    const int mmPerPixelY = GetDeviceCaps(screen, VERTSIZE) * 100 / GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    const RECT frame{0, 0, 40 * mmPerPixelX, 20 * mmPerPixelY};  // hundredths of a millimetre
    HDC recording = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(recording, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT square{10, 5, 30, 15};
    FillRect(recording, &square, red);
    DeleteObject(red);
    DeleteEnhMetaFile(CloseEnhMetaFile(recording));
  }
  const AlphaPixels picture = LoadPictureFile(path);
  ASSERT_GT(picture.Width(), 0);
  const ConstPixelView view = picture.View();
  const std::uint8_t* middle = view.Pixel(view.width / 2, view.height / 2);
  EXPECT_EQ(middle[2], 255);
  EXPECT_EQ(middle[1], 0);
  EXPECT_EQ(middle[3], 255);
  EXPECT_EQ(view.Pixel(0, 0)[3], 0);  // outside the square nothing was drawn
}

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
  std::ofstream(folder / "half.png", std::ios::binary) << png.substr(0, png.size() / 2);
  std::ofstream(folder / "notes.pcd", std::ios::binary) << "nothing here";
  EXPECT_NE(Refusal(folder / "half.png"), "");
  EXPECT_EQ(Refusal(folder / "notes.pcd"), "the file is not a picture in a format this program reads");
  EXPECT_NE(Refusal(folder / "missing.png"), "");
}

}  // namespace
}  // namespace quenby
