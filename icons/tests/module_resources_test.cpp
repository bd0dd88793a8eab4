#include "icons/win/module_resources.h"

#include <gtest/gtest.h>

#include "icons/win/load_icon_from_exe.h"
#include "icons/tests/ico_bytes.h"
#include "platform/core/error.h"
#include "platform/testing/raised_error.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using quenby::testing::BinaryPath;
using testing::Bytes;
using testing::Raised;

std::filesystem::path Data(const char* name) { return BinaryPath(std::string("icons/tests/data/") + name); }

class ModuleResourcesTest : public ::testing::Test {
 protected:
  // The program name becomes the first part of an error's source, as in "Tessera.cResource", so it
  // has to be set before a test compares sources.
  void SetUp() override { SetProgramName("Tessera"); }
};

TEST_F(ModuleResourcesTest, TypeNames) {
  // A number without a name of its own gives "Other (n)", including 0 and the gaps at 13, 15, 18
  // and 24. Numbers 19 and 20 share one name.
  const std::vector<std::pair<std::int32_t, std::string>> names = {
      {1, "Cursor"},      {3, "Icon"},        {10, "RC Data"},    {12, "Group Cursor"}, {13, "Other (13)"},
      {14, "Group Icon"}, {15, "Other (15)"}, {16, "Version"},    {18, "Other (18)"},   {19, "VXD"},
      {20, "VXD"},        {23, "HTML"},       {24, "Other (24)"}, {0, "Other (0)"},     {241, "Other (241)"}};
  for (const auto& [type, name] : names) EXPECT_EQ(ModuleResources::ResourceTypeName(type), name);
}

TEST_F(ModuleResourcesTest, ListsTypesAndGroupIconsInModuleOrder) {
  ModuleResources resources;
  resources.file(Data("icons_test_module.dll"));
  EXPECT_NE(resources.hModule(), nullptr);
  ASSERT_TRUE(resources.GetResourceTypes());
  const int groups = resources.IndexOfResourceType(14);
  ASSERT_GT(groups, 0);
  EXPECT_EQ(resources.ResourceType(groups), ResourceKey(14));
  EXPECT_EQ(resources.ResourceType(resources.IndexOfResourceType(3)), ResourceKey(3));
  bool namedType = false;
  for (int i = 1; i <= resources.ResourceTypeCount(); ++i) {
    namedType |= resources.ResourceType(i) == ResourceKey(std::string("QUENBYDATA"));
  }
  EXPECT_TRUE(namedType);
  EXPECT_EQ(resources.ResourceType(resources.IndexOfResourceType(0)),
            ResourceKey(std::string("QUENBYDATA")));  // named types have number 0
  EXPECT_EQ(resources.IndexOfResourceType(2), 0);

  EXPECT_EQ(Raised([&] { resources.ResourceNameCount(groups); }).Number(), kErrorSubscriptOutOfRange);
  ASSERT_TRUE(resources.GetResourceNames(groups));
  resources.UnloadModule();
  EXPECT_EQ(resources.hModule(), nullptr);
  // Named resources come first in a module, then the numbers in order.
  const std::vector<ResourceKey> expected = {std::string("MAINICON"), 1, 2, 101};
  ASSERT_EQ(resources.ResourceNameCount(groups), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(resources.ResourceName(groups, i), expected[i - 1]);
  EXPECT_EQ(Raised([&] { resources.ResourceName(groups, 5); }).Number(), kErrorSubscriptOutOfRange);

  // Fetching the names again replaces the list rather than adding to it.
  resources.file(Data("icons_test_module.dll"));
  resources.GetResourceTypes();
  resources.GetResourceNames(groups);
  resources.GetResourceNames(groups);
  EXPECT_EQ(resources.ResourceNameCount(groups), 4);
  resources.Clear();
  EXPECT_EQ(resources.ResourceTypeCount(), 0);
  EXPECT_EQ(Raised([&] { resources.ResourceNameCount(groups); }).Number(), kErrorSubscriptOutOfRange);
}

TEST_F(ModuleResourcesTest, ModulesThatCannotBeListedRaiseTheSystemsMessage) {
  ModuleResources resources;
  resources.file(Data("icons_empty_module.dll"));
  // This module opens, and the error comes only when its types are listed. The icon file below
  // fails earlier, in file() itself, which is why the two errors name different sources.
  const ObjectError noResources = Raised([&] { resources.GetResourceTypes(); });
  EXPECT_EQ(noResources.Number(), ObjectErrorNumber(1049));
  EXPECT_EQ(noResources.Source(), "Tessera.cResource");
  // Only checked for being there, since the system's message text depends on the language of
  // Windows.
  EXPECT_FALSE(noResources.Description().empty());

  const ObjectError notAModule = Raised([&] { resources.file(Data("four_bit.ico")); });
  EXPECT_EQ(notAModule.Number(), ObjectErrorNumber(1049));
  EXPECT_EQ(notAModule.Source(), "Tessera.ModuleResources");
  EXPECT_FALSE(notAModule.Description().empty());
  // A failed file() leaves no module open, not even the one set before it.
  EXPECT_EQ(resources.hModule(), nullptr);
}

TEST_F(ModuleResourcesTest, GroupIconsLoadExactlyAsTheirIcoFiles) {
  const std::filesystem::path module = Data("icons_test_module.dll");
  quenby::testing::TempFolder temp;
  // A number other than 0 picks the group by number; 0 picks it by name. Group 1 and MAINICON come
  // from the same .ico file, so both ways must give the same bytes.
  const std::vector<std::tuple<std::int32_t, std::string, const char*>> groups = {
      {1, "", "four_bit.ico"}, {2, "", "alpha.ico"}, {101, "", "mixed.ico"}, {0, "MAINICON", "four_bit.ico"}};
  for (const auto& [id, name, source] : groups) {
    SCOPED_TRACE(source);
    IconFile icon;
    ASSERT_TRUE(LoadIconFromEXE(icon, module, id, name));
    EXPECT_EQ(icon.Filename(), module);
    if (id != 0) {
      EXPECT_EQ(icon.ResourceID(), IconResourceID(id));
    } else {
      EXPECT_EQ(icon.ResourceID(), IconResourceID(name));
    }
    ASSERT_TRUE(icon.SaveIcon(temp / "out.ico"));
    EXPECT_EQ(testing::ReadFile(temp / "out.ico"), testing::ReadFile(Data(source)));
  }
  IconFile icon;
  ASSERT_TRUE(LoadIconFromEXE(icon, module, 1, ""));
  // An .ico file starts with a 6-byte header and a 16-byte entry for each image. With two images
  // the first one begins at 6 + 2 * 16 = 38, and the second follows it without a gap.
  EXPECT_EQ(icon.Entry(1).dwImageOffset, 38u);
  EXPECT_EQ(icon.Entry(2).dwImageOffset, 38u + icon.ImageSize(1));
}

TEST_F(ModuleResourcesTest, ModulesUnderUnicodePathsOpen) {
  quenby::testing::TempFolder temp;
  const auto module = temp.Path() / std::filesystem::path(u8"图标库.dll");
  std::filesystem::copy_file(Data("icons_test_module.dll"), module);
  ModuleResources resources;
  resources.file(module);
  ASSERT_TRUE(resources.GetResourceTypes());
  EXPECT_GT(resources.IndexOfResourceType(14), 0);
  resources.Clear();  // releases the module so the folder can be removed
  IconFile icon;
  EXPECT_TRUE(LoadIconFromEXE(icon, module, 101, ""));
  EXPECT_EQ(icon.ImageCount(), 3);
}

// What was checked stays what the system reads: while the module is open
// nobody can open its file for writing.
TEST_F(ModuleResourcesTest, AnOpenModuleCannotBeRewritten) {
  quenby::testing::TempFolder temp;
  const auto module = temp / "module.dll";
  std::filesystem::copy_file(Data("icons_test_module.dll"), module);
  // This call shares everything, so a refusal can only come from the sharing that the module's own
  // open handle allows. The handle is a temporary and closes at the end of each check.
  auto openForWriting = [&] {
    return KernelHandle(CreateFileW(module.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                    nullptr));
  };
  ModuleResources resources;
  resources.file(module);
  EXPECT_FALSE(openForWriting());
  // The error code must be read straight after the failed open, before another system call can
  // replace it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  resources.UnloadModule();
  EXPECT_TRUE(openForWriting());
}

TEST_F(ModuleResourcesTest, GroupsThatLieRaiseAndLeaveTheIconEmpty) {
  const std::filesystem::path module = Data("icons_broken_module.dll");
  for (std::int32_t id : {1, 4, 5}) {
    SCOPED_TRACE(id);
    IconFile icon;
    // Something is put into the icon first, so that the count of 0 below shows that a failed load
    // empties it.
    icon.AddImages(16, 16, 4);
    const ObjectError error = Raised([&] { LoadIconFromEXE(icon, module, id, ""); });
    EXPECT_EQ(error.Number(), ObjectErrorNumber(1057));
    EXPECT_EQ(error.Description(), "Failed to read bitmap bits from resource.");
    EXPECT_EQ(error.Source(), "Tessera.IconFile");
    EXPECT_EQ(icon.ImageCount(), 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(icon.ResourceID()));
  }

  IconFile icon;
  const ObjectError missing = Raised([&] { LoadIconFromEXE(icon, module, 77, ""); });
  EXPECT_EQ(missing.Number(), ObjectErrorNumber(1055));
  EXPECT_EQ(missing.Description(), "Can't find resource.");
  // A missing resource leaves the id that was asked for in the icon, whereas the groups above,
  // which were found but could not be read, leave none.
  EXPECT_EQ(icon.ResourceID(), IconResourceID(77));
  EXPECT_EQ(Raised([&] { LoadIconFromEXE(icon, module, 0, "NOSUCHICON"); }).Number(), ObjectErrorNumber(1055));
  EXPECT_EQ(icon.ResourceID(), IconResourceID(std::string("NOSUCHICON")));

  // These three cases return false instead of raising: a group without images, a file that does
  // not exist and a file that is no module.
  EXPECT_FALSE(LoadIconFromEXE(icon, module, 3, ""));  // an empty group
  EXPECT_EQ(icon.ImageCount(), 0);
  EXPECT_FALSE(LoadIconFromEXE(icon, Data("no such module.dll"), 1, ""));
  EXPECT_FALSE(LoadIconFromEXE(icon, Data("four_bit.ico"), 1, ""));

  ASSERT_TRUE(LoadIconFromEXE(icon, module, 6, ""));
  EXPECT_EQ(icon.ImageCount(), 1);
  // One image, so its data starts right after the header and a single entry: 6 + 16 = 22.
  EXPECT_EQ(icon.Entry(1).dwImageOffset, 22u);
  EXPECT_EQ(testing::ReadFile(Data("short_first.bin")), Bytes(icon.ImageData(1).begin(), icon.ImageData(1).end()));
}

}  // namespace
}  // namespace quenby::icons
