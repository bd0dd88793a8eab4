// Icons leaving the library by the clipboard and by a drag: the file that
// travels, the picture beside it, and the data object a drag carries.
#include "library/win/icon_transfer.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "library/core/icon_export.h"
#include "platform/testing/test_paths.h"

namespace quenby::library {
namespace {

using namespace quenby::testing;

const std::filesystem::path kData = BinaryPath("icons/tests/data");

// A failed load is only recorded, because the fatal gtest macros need a void function; the icon is
// returned either way and the caller's later checks run on it.
icons::IconFile Loaded(const std::filesystem::path& file) {
  icons::IconFile icon;
  EXPECT_TRUE(icon.LoadIcon(file)) << file;
  return icon;
}

std::vector<std::filesystem::path> DroppedNames(HDROP drop) {
  std::vector<std::filesystem::path> names;
  // The index 0xFFFFFFFF asks for the number of files instead of a name, so no buffer is passed.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    wchar_t name[MAX_PATH] = {};
    DragQueryFileW(drop, i, name, MAX_PATH);
    names.emplace_back(name);
  }
  return names;
}

// The 32-bit pixels after a CF_DIBV5 header, bottom-up.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Copies the pixels out, so the result outlives the block. A null or unlockable block gives a
// Picture of 0 x 0 without pixels, which callers must rule out before they index into it.
Picture PictureFrom(HGLOBAL block) {
  Picture picture;
  const auto* header = static_cast<const BITMAPV5HEADER*>(GlobalLock(block));
  if (!header) return picture;
  picture.width = header->bV5Width;
  picture.height = header->bV5Height;
  EXPECT_EQ(header->bV5BitCount, 32);
  EXPECT_EQ(header->bV5AlphaMask, 0xFF000000u);
  // Pixels are taken to start right behind the header, bV5Size bytes in. Rows of 32-bit pixels
  // need no padding, so width * height values lie in one run. The height has to be positive: a
  // negative one would turn into a huge size in this product.
  const auto* first = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const char*>(header) + header->bV5Size);
  picture.pixels.assign(first, first + static_cast<std::size_t>(picture.width) * picture.height);
  GlobalUnlock(block);
  return picture;
}

// Compares the images byte for byte and in order, numbered from 1. The ASSERT leaves only this
// helper when the counts differ; the calling test goes on.
void ExpectSameImages(const icons::IconFile& written, const icons::IconFile& expected) {
  ASSERT_EQ(written.ImageCount(), expected.ImageCount());
  for (int i = 1; i <= expected.ImageCount(); ++i) {
    const auto a = written.ImageData(i);
    const auto b = expected.ImageData(i);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << i;
  }
}

TEST(IconTransferTest, TheClipboardHoldsTheIconAsAFileAndItsLargestImageAsAPicture) {
  const ComApartment com;  // as in Tessera: PNG images are read by the imaging library
  const icons::IconFile icon = Loaded(kData / "alpha.ico");
  std::wstring problem;
  ASSERT_TRUE(CopyIconToClipboard(nullptr, icon, problem)) << problem;

  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handles belong to the clipboard, so names and pixels are both copied out before
  // CloseClipboard.
  const auto files = DroppedNames(static_cast<HDROP>(GetClipboardData(CF_HDROP)));
  const HGLOBAL pictureBlock = GetClipboardData(CF_DIBV5);
  const Picture picture = pictureBlock ? PictureFrom(pictureBlock) : Picture{};
  CloseClipboard();

  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].parent_path(), TransferFolder());
  EXPECT_EQ(files[0].extension(), L".ico");
  ExpectSameImages(Loaded(files[0]), icon);
  // Kept where the image tools' check (icotool -l) reads it after this test.
  std::filesystem::copy_file(files[0], BinaryPath("library/tests") / "clipboard_icon.ico",
                             std::filesystem::copy_options::overwrite_existing);

  // The 256 x 256 PNG image, opaque (30, 144, 255).
  EXPECT_EQ(picture.width, 256);
  EXPECT_EQ(picture.height, 256);
  // all_of is true for an empty range, so a missing picture has to stop the test here.
  ASSERT_FALSE(picture.pixels.empty());
  // Alpha is the top byte, then red, green and blue: 0xFF, 0x1E = 30, 0x90 = 144, 0xFF = 255.
  EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) { return p == 0xFF1E90FFu; }));
}

TEST(IconTransferTest, ThePictureKeepsTheImagesAlphaOrTakesItFromTheMask) {
  // The 32 x 32 gradient alone: alpha x * 8 along every row.
  const icons::IconFile gradient = IconWithImages(Loaded(kData / "alpha.ico"), {true, false});
  const GlobalMemory block = PictureBlock(gradient);
  ASSERT_TRUE(block);
  const Picture alpha = PictureFrom(block.get());
  // Fatal, because the indexes below count on rows of 32 pixels.
  ASSERT_EQ(alpha.width, 32);
  for (int x : {0, 1, 16, 31}) {
    // Row 5 stands for every row, since alpha depends on x alone and the bottom-up order makes no
    // difference. The columns give 0, 8, 128 and 248.
    EXPECT_EQ(alpha.pixels[static_cast<std::size_t>(5 * 32 + x)] >> 24, static_cast<std::uint32_t>(x * 8)) << x;
  }
  // 48 x 48 at 8 bits with a 4 x 4 transparent corner in its mask.
  const GlobalMemory masked = PictureBlock(Loaded(kData / "mixed.ico"));
  ASSERT_TRUE(masked);
  const Picture corner = PictureFrom(masked.get());
  ASSERT_EQ(corner.width, 48);
  EXPECT_EQ(std::count_if(corner.pixels.begin(), corner.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0; }),
            16);
  // 2304 - 16 = 2288 opaque pixels; with the 16 clear ones that is the whole picture, so no pixel
  // has an alpha in between.
  EXPECT_EQ(
      std::count_if(corner.pixels.begin(), corner.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 255; }),
      48 * 48 - 16);
}

TEST(IconTransferTest, ADragCarriesTheFileAndAnotherCopyReplacesTheLast) {
  std::wstring problem;
  const auto first = WriteTransferFile(Loaded(kData / "four_bit.ico"), problem);
  ASSERT_FALSE(first.empty()) << problem;
  const auto second = WriteTransferFile(Loaded(kData / "mixed.ico"), problem);
  ASSERT_FALSE(second.empty()) << problem;
  EXPECT_TRUE(std::filesystem::exists(second));
  // One entry is left after two writes, so the second write also removed the first file, although
  // the two icons came from differently named sources.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TransferFolder()), {}), 1);

  const ComPtr<IDataObject> data = MakeFileDataObject(second);
  FORMATETC asked{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(data->QueryGetData(&asked), S_OK);
  STGMEDIUM medium{};
  ASSERT_EQ(data->GetData(&asked, &medium), S_OK);
  EXPECT_EQ(DroppedNames(static_cast<HDROP>(medium.hGlobal)), std::vector<std::filesystem::path>{second});
  // The names were copied by DroppedNames, so the medium can be released here; the test owns it
  // after GetData.
  ReleaseStgMedium(&medium);
  // The drag object offers the file without a picture, unlike the clipboard, so a bitmap request
  // is turned down.
  FORMATETC picture{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  EXPECT_EQ(data->QueryGetData(&picture), DV_E_FORMATETC);
  ComPtr<IEnumFORMATETC> formats;
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats.put()), S_OK);
  FORMATETC offered{};
  ULONG got = 0;
  ASSERT_EQ(formats->Next(1, &offered, &got), S_OK);
  EXPECT_EQ(offered.cfFormat, CF_HDROP);
}

}  // namespace
}  // namespace quenby::library
