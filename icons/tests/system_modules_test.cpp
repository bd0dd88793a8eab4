// Every group icon of every module in the system folder loads, its images pass
// the image check, and they are either bitmaps (drawable unless their entry
// says 0 pixels) or PNG streams kept as they are; no module there is refused
// as damaged. The groups are listed module by module for the check
// against icoutils' wrestool that follows this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "icons/core/image_check.h"
#include "icons/win/icon_file_gdi.h"
#include "icons/win/load_icon_from_exe.h"
#include "icons/win/module_resources.h"
#include "icons/tests/canvas.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::icons {
namespace {

std::filesystem::path SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(std::wstring(folder, length));
}

// The group icons of the module in the icon library's order, or nothing when
// it is no module or has no resources (never because it is damaged).
std::vector<ResourceKey> GroupIcons(const std::filesystem::path& module, bool& opened) {
  ModuleResources resources;
  opened = false;
  try {
    resources.file(module);
  } catch (const ObjectError& e) {
    EXPECT_EQ(e.Description().find("damaged"), std::string::npos) << e.Description();
    return {};
  }
  opened = true;
  try {
    resources.GetResourceTypes();
  } catch (const ObjectError&) {
    return {};  // a module without resources
  }
  const int groups = resources.IndexOfResourceType(14);
  if (groups == 0) return {};
  resources.GetResourceNames(groups);
  std::vector<ResourceKey> names;
  for (int i = 1; i <= resources.ResourceNameCount(groups); ++i) names.push_back(resources.ResourceName(groups, i));
  return names;
}

TEST(SystemModulesTest, EveryGroupIconOfEveryModuleLoads) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(SystemFolder())) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::ranges::sort(files);

  std::ofstream list(quenby::testing::BinaryPath("icons/tests/system_groups.txt"));
  quenby::testing::Canvas canvas(16, 16, RGB(0, 0, 0));
  quenby::testing::TempFolder temp;
  int modules = 0;
  int groups = 0;
  int pngImages = 0;
  int bitmapImages = 0;
  for (const std::filesystem::path& module : files) {
    SCOPED_TRACE(module.filename().string());
    bool opened = false;
    const std::vector<ResourceKey> names = GroupIcons(module, opened);
    if (!opened) continue;
    ++modules;
    list << "# " << Narrow(module.filename().wstring()) << '\n';
    for (const ResourceKey& name : names) {
      const auto* number = std::get_if<std::int32_t>(&name);
      const std::string text = number ? std::to_string(*number) : std::get<std::string>(name);
      SCOPED_TRACE(text);
      list << text << '\n';
      ++groups;

      IconFile icon;
      ASSERT_TRUE(LoadIconFromEXE(icon, module, number ? *number : 0, number ? "" : text));
      ASSERT_GT(icon.ImageCount(), 0);
      for (int n = 1; n <= icon.ImageCount(); ++n) {
        ASSERT_EQ(icon.ImageData(n).size(), icon.ImageSize(n));
        // The check is lenient enough for the system's own icons.
        EXPECT_EQ(CheckImage(icon.ImageData(n), icon.Entry(n)), ImageFault::None) << "image " << n;
        if (IsPngBlock(icon.ImageData(n))) {
          ++pngImages;
          EXPECT_FALSE(IconHandle(icon, canvas.dc(), n));
        } else {
          // A stored width or height of 0 is taken literally: nothing to draw.
          ++bitmapImages;
          const bool drawable = icon.ImageWidth(n) != 0 && icon.ImageHeight(n) != 0;
          EXPECT_EQ(static_cast<bool>(IconHandle(icon, canvas.dc(), n)), drawable) << "image " << n;
        }
      }
      // Saved and read back, the icon is the same icon.
      ASSERT_TRUE(icon.SaveIcon(temp / "group.ico"));
      IconFile again;
      ASSERT_TRUE(again.LoadIcon(temp / "group.ico"));
      ASSERT_EQ(again.ImageCount(), icon.ImageCount());
      for (int n = 1; n <= icon.ImageCount(); ++n) {
        EXPECT_EQ(again.Entry(n), icon.Entry(n));
        EXPECT_TRUE(std::ranges::equal(again.ImageData(n), icon.ImageData(n)));
      }
    }
  }
  EXPECT_GT(modules, 100);
  EXPECT_GT(groups, 100);
  EXPECT_GT(bitmapImages, 0);
  std::cout << files.size() << " files, " << modules << " modules, " << groups << " group icons, " << bitmapImages
            << " bitmap images, " << pngImages << " PNG images\n";
}

}  // namespace
}  // namespace quenby::icons
