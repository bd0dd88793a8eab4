#include "creator/win/icon_creator_pipeline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "imaging/core/bmp_writer.h"
#include "imaging/tests/picture_fixture.h"
#include "platform/win/program_folder.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"
#include "platform/testing/test_paths.h"

namespace quenby::creator {
namespace {

using testing::Bgra;
using testing::PixelAt;

// A 24-bit bitmap file such as the picture editor writes; colour(x, y) with y
// counted from the top gives (red, green, blue).
void WriteBitmapFile(const std::filesystem::path& path, int width, int height,
                     const std::function<COLORREF(int, int)>& colour) {
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16,
  // while 400 needs exactly 1200.
  const int rowSize = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> file(54 + static_cast<std::size_t>(rowSize) * height, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&file[at], &v, 4); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<std::uint32_t>(file.size()));
  put32(10, 54);
  put32(14, 40);
  // The positive height marks the rows as stored bottom-up, which the row arithmetic below relies
  // on. Header fields not set here stay zero, which means no compression and no palette.
  put32(18, width);
  put32(22, height);
  file[26] = 1;
  file[28] = 24;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = &file[54 + static_cast<std::size_t>(height - 1 - y) * rowSize];
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      row[3 * x] = GetBValue(c);
      row[3 * x + 1] = GetGValue(c);
      row[3 * x + 2] = GetRValue(c);
    }
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // test reloads the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Swaps the program folder for one scope and puts the earlier one back. Declare it after the
// TempFolder it points to: destruction runs in reverse, so the setting is restored before that
// folder object goes.
class ProgramFolderOverride {
 public:
  explicit ProgramFolderOverride(std::filesystem::path folder) : previous_(SetProgramFolder(std::move(folder))) {}
  ~ProgramFolderOverride() { SetProgramFolder(previous_); }

 private:
  std::filesystem::path previous_;
};

// A white 400 x 400 picture with a red square in the middle; inside the square
// one pure white pixel and one pixel that is white but for one component.
COLORREF SamplePicture(int x, int y) {
  // Both special pixels lie inside the square, so they must be tested before the range check,
  // which would return red for them.
  if (x == 200 && y == 200) return RGB(255, 255, 255);
  if (x == 201 && y == 200) return RGB(255, 255, 254);
  return (x >= 100 && x < 300 && y >= 100 && y < 300) ? RGB(200, 0, 0) : RGB(255, 255, 255);
}

TEST(IconCreatorPipeline, TopLeftColourBecomesTransparentEverywhere) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  IconCreatorPipeline pipeline;
  WriteBitmapFile(pipeline.WorkingPicturePath(), 400, 400, SamplePicture);
  pipeline.ReloadWorkingPicture();
  EXPECT_EQ(pipeline.SwatchColour(), RGB(255, 255, 255));
  EXPECT_EQ(pipeline.TransparencyColour(), RGB(255, 255, 255));
  // This view is read again after the colour change below, so those checks need the pipeline to
  // rewrite the pixels in the same memory.
  const imaging::PixelView source = pipeline.SourceBitmap().Pixels();
  ASSERT_EQ(source.width, 400);
  // Memory rows count from the bottom: picture line y is row 399 - y.
  EXPECT_EQ(PixelAt(source, 0, 399), (Bgra{0, 0, 0, 0}));
  // White enclosed by red goes too: the colour is matched everywhere, not just in the area joined
  // to the corner.
  EXPECT_EQ(PixelAt(source, 200, 199), (Bgra{0, 0, 0, 0}));
  // One step off in blue (254) is enough to stay opaque, so the match has no tolerance.
  EXPECT_EQ(PixelAt(source, 201, 199), (Bgra{254, 255, 255, 255}));
  EXPECT_EQ(PixelAt(source, 150, 150), (Bgra{0, 0, 200, 255}));

  // A colour the user picks afterwards goes as well, and is remembered.
  pipeline.SetTransparentColour(RGB(200, 0, 0));
  EXPECT_EQ(pipeline.TransparencyColour(), RGB(200, 0, 0));
  EXPECT_EQ(PixelAt(source, 150, 150), (Bgra{0, 0, 0, 0}));
  EXPECT_EQ(PixelAt(source, 201, 199), (Bgra{254, 255, 255, 255}));
}

TEST(IconCreatorPipeline, PictureWithItsOwnAlphaKeepsItAndGetsNoColourMadeTransparent) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  // As the picture editor saves a PNG with alpha: a 32-bit bitmap. Transparent
  // white all round, a half-transparent red square, an opaque white pixel in it.
  imaging::AlphaPixels picture = testing::UniformPicture(40, 40, {255, 255, 255, 0});
  for (std::int32_t r = 10; r < 30; ++r) {
    for (std::int32_t x = 10; x < 30; ++x) std::memcpy(picture.View().Pixel(x, r), "\0\0\xC8\x80", 4);
  }
  std::memcpy(picture.View().Pixel(20, 20), "\xFF\xFF\xFF\xFF", 4);
  const std::vector<std::uint8_t> file = imaging::EncodeBmp(picture.View(), 32);
  IconCreatorPipeline pipeline;
  std::ofstream(pipeline.WorkingPicturePath(), std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  pipeline.ReloadWorkingPicture();
  EXPECT_EQ(pipeline.SwatchColour(), RGB(255, 255, 255));  // offered, not applied
  EXPECT_EQ(pipeline.TransparencyColour(), kNoColour);
  const imaging::PixelView source = pipeline.SourceBitmap().Pixels();
  EXPECT_EQ(PixelAt(source, 0, 0)[3], 0);
  EXPECT_EQ(PixelAt(source, 15, 15), (Bgra{0, 0, 200, 128}));
  EXPECT_EQ(PixelAt(source, 20, 20), (Bgra{255, 255, 255, 255}));

  // A colour the user picks goes on top of the picture's own alpha.
  pipeline.SetTransparentColour(RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(source, 20, 20)[3], 0);
  EXPECT_EQ(PixelAt(source, 15, 15), (Bgra{0, 0, 200, 128}));
}

TEST(IconCreatorPipeline, WritesToChineseFileNames) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  IconCreatorPipeline pipeline;
  WriteBitmapFile(pipeline.WorkingPicturePath(), 64, 64, SamplePicture);
  pipeline.ReloadWorkingPicture();
  const std::filesystem::path output = folder.Path() / L"\u56fe\u6807.ico";
  const WriteIconResult result = pipeline.WriteIconFile(output, IconSizeChoice{});
  ASSERT_EQ(result.outcome, WriteIconOutcome::Written) << result.message;
  EXPECT_EQ(result.message, "Your icon has been written out to \r\n" + Narrow(output.wstring()));
  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(output));
  // The default choice ticks 16, 32 and 48, hence three images.
  EXPECT_EQ(icon.ImageCount(), 3);
}

TEST(IconCreatorPipeline, WithoutWorkingPictureSourceIsEmptyAndWritingFails) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  IconCreatorPipeline pipeline;
  pipeline.ReloadWorkingPicture();
  EXPECT_EQ(pipeline.SourceBitmap().DIBSectionBitsPtr(), nullptr);
  EXPECT_EQ(pipeline.SwatchColour(), kNoColour);
  // The default sizes are valid, so the outcome must be Failed because of the empty source, not
  // Refused because of the sizes.
  const WriteIconResult result = pipeline.WriteIconFile(folder / "out.ico", IconSizeChoice{});
  EXPECT_EQ(result.outcome, WriteIconOutcome::Failed);
  EXPECT_FALSE(FileExists(folder / "out.ico"));
}

TEST(IconCreatorPipeline, PreviewShowsPictureOverBackgroundWithItsProportionsKept) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  HWND box = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  WindowHandle owner(box);
  IconCreatorPipeline pipeline(box);
  WriteBitmapFile(pipeline.WorkingPicturePath(), 400, 400, SamplePicture);
  pipeline.ReloadWorkingPicture();
  const imaging::PixelView preview = pipeline.Preview().Pixels();
  ASSERT_EQ(preview.width, 100);
  ASSERT_EQ(preview.height, 50);
  // The square picture is 50 x 50 in the middle: its transparent white corner
  // and the sides beside it show the background; its middle is red.
  for (const POINT at : {POINT{25, 49}, POINT{10, 25}, POINT{90, 25}}) {
    const Bgra background = PixelAt(preview, at.x, at.y);
    EXPECT_EQ(background[0], background[2]) << at.x;
    EXPECT_TRUE(background[0] == 0xFF || background[0] == 0xCC) << at.x;
  }
  EXPECT_EQ(PixelAt(preview, 50, 25), (Bgra{0, 0, 200, 255}));
}

TEST(IconCreatorPipeline, WorkingFilesLiveInAFolderOfTheirOwnInTheTemporaryFolderUntilThePipelineGoes) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  std::filesystem::path first;
  {
    IconCreatorPipeline one;
    IconCreatorPipeline two;
    // Copied, because the path is still needed after the inner scope has destroyed both pipelines.
    first = one.WorkingFolder();
    EXPECT_TRUE(std::filesystem::is_directory(first));
    // Appending an empty name gives both paths a trailing separator; the system's temporary path
    // may already end in one, while parent_path does not.
    EXPECT_EQ((first.parent_path() / "").lexically_normal(),
              (std::filesystem::temp_directory_path() / "").lexically_normal());
    EXPECT_NE(first, two.WorkingFolder());  // two windows never share their files
    EXPECT_EQ(one.WorkingPicturePath(), first / "temp.bmp");
    EXPECT_EQ(one.RestoreCopyPath(), first / "temp2.bmp");
    // With files inside, the folder can only disappear if its contents are removed too.
    WriteBitmapFile(one.WorkingPicturePath(), 16, 16, SamplePicture);
    WriteBitmapFile(one.RestoreCopyPath(), 16, 16, SamplePicture);
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));  // nothing in the program folder
  EXPECT_EQ(SamplePicturePath(), ProgramFolder() / "iconcreate.bmp");
}

TEST(IconCreatorPipeline, FailedWriteSaysTheSystemsReasonAndReadOnlyFilesAreKnown) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  IconCreatorPipeline pipeline;
  WriteBitmapFile(pipeline.WorkingPicturePath(), 64, 64, SamplePicture);
  pipeline.ReloadWorkingPicture();
  // The parent folder does not exist, so the save fails and the message must carry the system's
  // own reason after the fixed first line.
  const WriteIconResult result = pipeline.WriteIconFile(folder / "missing" / "out.ico", IconSizeChoice{});
  EXPECT_EQ(result.outcome, WriteIconOutcome::Failed);
  EXPECT_EQ(result.message, "Failed to write the icon to disk.\r\n" + Narrow(SystemErrorText(ERROR_PATH_NOT_FOUND)));

  const std::filesystem::path kept = folder / "kept.ico";
  ASSERT_EQ(pipeline.WriteIconFile(kept, IconSizeChoice{}).outcome, WriteIconOutcome::Written);
  EXPECT_FALSE(IsReadOnlyFile(kept));
  EXPECT_TRUE(WriteRefusal(kept).empty());
  ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(IsReadOnlyFile(kept));
  EXPECT_EQ(WriteRefusal(kept), SystemErrorText(ERROR_ACCESS_DENIED));
  // For a missing file GetFileAttributesW returns a value with all bits set, the read-only bit
  // among them; it must not count as read-only.
  EXPECT_FALSE(IsReadOnlyFile(folder / "none.ico"));
  EXPECT_FALSE(IsReadOnlyFile(folder.Path()));
  // Windows refuses to delete read-only files by default, so the attribute is cleared before the
  // temporary folder is cleaned up.
  SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A picture file in, an .ico out; creator_icon_file_check reads the file
// with ImageMagick and icotool once this has run.
TEST(IconCreatorPipeline, EndToEndPictureFileToIcon) {
  quenby::testing::TempFolder folder;
  ProgramFolderOverride program(folder.Path());
  IconCreatorPipeline pipeline;
  WriteBitmapFile(pipeline.WorkingPicturePath(), 400, 400, SamplePicture);
  pipeline.ReloadWorkingPicture();
  // Kept outside the temporary folder so that the file outlives the test for the later check.
  const std::filesystem::path output = quenby::testing::BinaryPath("creator/tests/end_to_end.ico");
  // Writing merges into an existing icon, so images left from an earlier run could change the
  // count expected below.
  std::filesystem::remove(output);
  const WriteIconResult result = pipeline.WriteIconFile(output, IconSizeChoice{});
  ASSERT_EQ(result.outcome, WriteIconOutcome::Written) << result.message;
  icons::IconFile icon;
  ASSERT_TRUE(icon.LoadIcon(output));
  ASSERT_EQ(icon.ImageCount(), 3);
  // Image numbers start at 1 and follow the size table, so 16, 32 and 48 are images 1, 2 and 3.
  EXPECT_EQ(icon.ImageWidth(3), 48);
}

}  // namespace
}  // namespace quenby::creator
