// The icon source: every kind of file through one interface, the icons of a
// Windows 10 stub module read from its .mun, and what a damaged module keeps.
#include "icons/win/icon_source.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "icons/tests/ico_bytes.h"
#include "icons/tests/module_bytes.h"
#include "icons/win/icon_source_check.h"
#include "icons/win/load_icon_from_exe.h"
#include "platform/core/error.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::ReadFile;
using testing::WriteFile;

constexpr std::uint32_t kGroupIcon = 14;

std::filesystem::path Data(const char* name) { return quenby::testing::BinaryPath(std::string("icons/tests/data/") + name); }

std::filesystem::path Folder(UINT (*get)(LPWSTR, UINT)) {
  wchar_t folder[MAX_PATH];
  return std::wstring(folder, get(folder, MAX_PATH));
}

// Every group of the source as the .ico file it saves to ({} for one without images).
std::vector<Bytes> SavedGroups(const IconSource& source, const quenby::testing::TempFolder& temp) {
  std::vector<Bytes> groups;
  for (std::size_t i = 0; i < source.GroupCount(); ++i) {
    IconFile icon;
    source.LoadListed(i, icon);
    if (icon.ImageCount() == 0) {
      groups.emplace_back();
      continue;
    }
    EXPECT_TRUE(icon.SaveIcon(temp / "group.ico"));
    groups.push_back(ReadFile(temp / "group.ico"));
  }
  return groups;
}

class IconSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramName("Tessera"); }
  quenby::testing::TempFolder temp_;
};

TEST_F(IconSourceTest, EveryKindOfFileListsItsGroups) {
  const auto ico = temp_ / "one.ico";
  WriteFile(ico, ReadFile(Data("alpha.ico")));
  const auto bare = temp_ / "icons";  // no type: read as what it starts like
  WriteFile(bare, ReadFile(Data("alpha.ico")));
  const auto bareModule = temp_ / "module.bin";
  WriteFile(bareModule, ReadFile(Data("icons_test_module.dll")));
  struct Case {
    std::filesystem::path file;
    IconSourceKind kind;
    std::size_t groups;
  };
  const std::vector<Case> cases{
      {ico, IconSourceKind::IconFile, 1},
      {bare, IconSourceKind::IconFile, 1},
      {bareModule, IconSourceKind::Module, 4},
      {Data("icons_test_module.dll"), IconSourceKind::Module, 4},
      {Data("ne/library.icl"), IconSourceKind::Module, 3},
      {Data("ne/old_module.dll"), IconSourceKind::Module, 2},
      {Data("icons_empty_module.dll"), IconSourceKind::Module, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    const IconSource source = OpenIconSource(c.file);
    EXPECT_TRUE(source.IsOpen()) << Narrow(source.Problem());
    EXPECT_FALSE(source.IsDamaged());
    EXPECT_EQ(source.Kind(), c.kind);
    EXPECT_EQ(source.Location(), c.file);
    ASSERT_EQ(source.GroupCount(), c.groups);
    for (std::size_t i = 0; i < c.groups; ++i) {
      IconFile icon;
      ASSERT_TRUE(source.Load(i, icon));
      EXPECT_EQ(icon.ImageCount(), source.GroupImageCount(i));
      EXPECT_GT(icon.ImageCount(), 0);
    }
  }
  for (const char* missing : {"nothing.dll", "nothing.ico"}) {
    const IconSource source = OpenIconSource(temp_ / missing);
    EXPECT_FALSE(source.IsOpen());
    EXPECT_FALSE(source.IsDamaged());
    EXPECT_FALSE(source.Problem().empty());
  }
}

// Windows 10 (1903 and later) and 11 keep the icons of the system's icon
// modules in SystemResources\<name>.mun; Wine does not, so the test lays the
// files out as Windows does: a stub without icons in the system folder and a
// .mun with them.
class Windows10LayoutTest : public IconSourceTest {
 protected:
  void SetUp() override {
    IconSourceTest::SetUp();
    resources_ = Folder(GetWindowsDirectoryW) / L"SystemResources";
    std::filesystem::create_directories(resources_);
    WriteFile(stub_, ReadFile(Data("icons_empty_module.dll")));
    WriteFile(mun_, ReadFile(Data("icons_test_module.dll")));
  }
  void TearDown() override {
    std::filesystem::remove(stub_);
    std::filesystem::remove(mun_);
  }

  std::filesystem::path resources_;
  std::filesystem::path stub_ = Folder(GetSystemDirectoryW) / L"quenby_stub.dll";
  std::filesystem::path mun_ = Folder(GetWindowsDirectoryW) / L"SystemResources" / L"quenby_stub.dll.mun";
};

TEST_F(Windows10LayoutTest, AStubModuleIsReadFromItsMunUnderItsOwnPath) {
  const IconSource stub = OpenIconSource(stub_);
  const IconSource mun = OpenIconSource(mun_);
  ASSERT_TRUE(stub.IsOpen());
  EXPECT_EQ(stub.Location(), stub_);
  ASSERT_EQ(stub.GroupCount(), 4u);
  EXPECT_EQ(SavedGroups(stub, temp_), SavedGroups(mun, temp_));
  for (std::size_t i = 0; i < stub.GroupCount(); ++i) {
    IconFile icon;
    stub.Load(i, icon);
    EXPECT_EQ(icon.Filename(), stub_);
  }
  // What the desktop, folder and drive windows ask before the system gets the icon.
  EXPECT_TRUE(SystemMayExtractIcon(stub_, 3));
  EXPECT_TRUE(SystemMayExtractIcon(L"quenby_stub.dll", 0));  // found on the search path, as the shell finds it
  EXPECT_TRUE(SystemMayExtractIcon(stub_, -101));
  EXPECT_FALSE(SystemMayExtractIcon(stub_, 4));
  IconFile byNumber;
  EXPECT_TRUE(LoadIconFromEXE(byNumber, stub_, 101, ""));
  EXPECT_EQ(ModulesOfResourceFile(mun_).front(), stub_);

  // The same stub outside the system folders is what it is: a module without icons.
  const auto elsewhere = temp_ / L"quenby_stub.dll";
  std::filesystem::copy_file(stub_, elsewhere);
  EXPECT_EQ(OpenIconSource(elsewhere).GroupCount(), 0u);
  EXPECT_FALSE(SystemMayExtractIcon(elsewhere, 0));
  EXPECT_TRUE(ModulesOfResourceFile(elsewhere).empty());
}

// File offset of the group type's name directory (read without checks: our
// test module is sound).
std::uint64_t GroupNameDirectory(const Bytes& module) {
  const std::uint64_t type = testing::TypeEntryOffset(module, kGroupIcon);
  return testing::MapModule(module).resourceRoot + (ReadU32(module.data() + type + 4) & 0x7FFFFFFF);
}

// File offset of the name-directory entry of group number `name`.
std::uint64_t GroupNameEntry(const Bytes& module, std::uint32_t name) {
  const std::uint64_t directory = GroupNameDirectory(module);
  const std::uint64_t count =
      std::uint64_t{ReadU16(module.data() + directory + 12)} + ReadU16(module.data() + directory + 14);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t entry = directory + 16 + 8 * i;
    if (ReadU32(module.data() + entry) == name) return entry;
  }
  ADD_FAILURE() << "no group " << name;
  return 0;
}

TEST_F(IconSourceTest, LyingNamesKeepTheirGroups) {
  const Bytes module = ReadFile(Data("icons_test_module.dll"));
  const std::vector<Bytes> intact = SavedGroups(OpenIconSource(Data("icons_test_module.dll")), temp_);
  ASSERT_EQ(intact.size(), 4u);  // MAINICON, 1, 2, 101

  // Two groups numbered 1: both listed, each with its own images.
  Bytes twice = module;
  WriteU32(twice.data() + GroupNameEntry(twice, 2), 1);
  WriteFile(temp_ / "twice.dll", twice);
  const IconSource twiceSource = OpenIconSource(temp_ / "twice.dll");
  ASSERT_EQ(twiceSource.GroupCount(), 4u);
  EXPECT_EQ(twiceSource.GroupName(1), twiceSource.GroupName(2));
  EXPECT_EQ(SavedGroups(twiceSource, temp_), intact);

  // A name outside the resource section: a placeholder, and its group still loads.
  Bytes unnamed = module;
  const std::uint64_t named = GroupNameDirectory(unnamed) + 16;  // named entries come first: MAINICON
  WriteU32(unnamed.data() + named, 0x80000000u | 0x7FFFFFF0u);
  WriteFile(temp_ / "unnamed.dll", unnamed);
  const IconSource unnamedSource = OpenIconSource(temp_ / "unnamed.dll");
  ASSERT_TRUE(unnamedSource.IsOpen());
  EXPECT_TRUE(unnamedSource.IsDamaged());
  EXPECT_EQ(Narrow(unnamedSource.Problem()),
            "The module is damaged or truncated: a resource name lies outside its resource section.");
  EXPECT_EQ(unnamedSource.GroupName(0), ResourceKey(std::string("(unnamed)")));
  EXPECT_EQ(SavedGroups(unnamedSource, temp_), intact);
}

}  // namespace
}  // namespace quenby::icons
