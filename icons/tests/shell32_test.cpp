// Every group icon of the system's own shell32.dll loads, and its images are
// either drawable bitmaps or PNG streams kept as they are. The list of groups
// is written for the check against icoutils' wrestool that follows this test.
#include <gtest/gtest.h>

#include <fstream>

#include "icons/win/file_icon_gdi.h"
#include "icons/win/load_icon_from_exe.h"
#include "icons/win/resources.h"
#include "icons/tests/canvas.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby {
namespace {

std::filesystem::path SystemModule(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(std::wstring(folder, length)) / name;
}

TEST(Shell32Test, EveryGroupIconLoads) {
  const std::filesystem::path shell32 = SystemModule(L"shell32.dll");
  cResources resources;
  resources.file(shell32);
  ASSERT_TRUE(resources.GetResourceTypes());
  const int groups = resources.IndexOfResourceType(14);
  ASSERT_GT(groups, 0);
  ASSERT_TRUE(resources.GetResourceNames(groups));
  resources.UnloadModule();

  std::ofstream list(quenby::testing::BinaryPath("icons/tests/shell32_groups.txt"));
  quenby::testing::Canvas canvas(16, 16, RGB(0, 0, 0));
  quenby::testing::TempFolder temp;
  int pngImages = 0;
  int bitmapImages = 0;
  const int count = resources.ResourceNameCount(groups);
  ASSERT_GT(count, 100);
  for (int i = 1; i <= count; ++i) {
    const ResourceKey name = resources.ResourceName(groups, i);
    const auto* number = std::get_if<std::int32_t>(&name);
    const std::string text = number ? std::to_string(*number) : std::get<std::string>(name);
    SCOPED_TRACE(text);
    list << text << '\n';

    cFileIcon icon;
    ASSERT_TRUE(LoadIconFromEXE(icon, shell32, number ? *number : 0, number ? "" : text));
    ASSERT_GT(icon.ImageCount(), 0);
    for (int n = 1; n <= icon.ImageCount(); ++n) {
      ASSERT_EQ(icon.ImageData(n).size(), icon.ImageSize(n));
      if (IsPngBlock(icon.ImageData(n))) {
        ++pngImages;
        EXPECT_FALSE(IconHandle(icon, canvas.dc(), n));
      } else {
        ++bitmapImages;
        EXPECT_TRUE(IconHandle(icon, canvas.dc(), n)) << "image " << n;
      }
    }
    // Saved and read back, the icon is the same icon.
    ASSERT_TRUE(icon.SaveIcon(temp / "group.ico"));
    cFileIcon again;
    ASSERT_TRUE(again.LoadIcon(temp / "group.ico"));
    ASSERT_EQ(again.ImageCount(), icon.ImageCount());
    for (int n = 1; n <= icon.ImageCount(); ++n) {
      EXPECT_EQ(again.Entry(n), icon.Entry(n));
      EXPECT_TRUE(std::ranges::equal(again.ImageData(n), icon.ImageData(n)));
    }
  }
  EXPECT_GT(bitmapImages, 0);
  std::cout << count << " group icons, " << bitmapImages << " bitmap images, " << pngImages
            << " PNG images\n";
}

}  // namespace
}  // namespace quenby
