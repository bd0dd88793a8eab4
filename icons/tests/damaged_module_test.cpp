// Damaged copies of modules, made here by cutting and patching our own test
// modules and a few of the system's: each is refused with a clear error or
// loads its intact group icons, never crashes, and the memory the process
// takes stays bounded by the input.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "icons/tests/allocation_limit.h"
#include "icons/tests/module_bytes.h"
#include "icons/win/load_icon_from_exe.h"
#include "icons/win/module_resources.h"
#include "platform/core/error.h"
#include "platform/testing/raised_error.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::Raised;

constexpr std::uint32_t kIcon = 3;
constexpr std::uint32_t kGroupIcon = 14;
constexpr const char* kDamaged = "The module is damaged or truncated: ";

std::filesystem::path Data(const char* name) {
  return quenby::testing::BinaryPath(std::string("icons/tests/data/") + name);
}

std::filesystem::path SystemModule(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(std::wstring(folder, length)) / name;
}

std::size_t PeakWorkingSet() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

// Every group icon of the module, in the icon library's calling order, each
// saved as a .ico file; an error raised on the way refuses the module.
std::vector<Bytes> EveryGroupIcon(const std::filesystem::path& module, const quenby::testing::TempFolder& temp) {
  ModuleResources resources;
  resources.file(module);
  resources.GetResourceTypes();
  const int groups = resources.IndexOfResourceType(kGroupIcon);
  resources.GetResourceNames(groups);
  resources.UnloadModule();
  std::vector<Bytes> icons;
  for (int i = 1; i <= resources.ResourceNameCount(groups); ++i) {
    const ResourceKey name = resources.ResourceName(groups, i);
    const auto* number = std::get_if<std::int32_t>(&name);
    IconFile icon;
    LoadIconFromEXE(icon, module, number ? *number : 0, number ? "" : std::get<std::string>(name));
    icon.SaveIcon(temp / "group.ico");
    icons.push_back(testing::ReadFile(temp / "group.ico"));
  }
  return icons;
}

struct DamagedCopy {
  std::string what;
  Bytes bytes;
  bool refused;  // else every group loads as from the intact module
};

// The module cut at each length: refused when the cut falls before the end
// of its resource section, intact after it.
std::vector<DamagedCopy> Cuts(const Bytes& module, const std::vector<std::pair<const char*, std::uint64_t>>& cuts) {
  const std::uint64_t resourceEnd = testing::MapModule(module).resourceEnd;
  std::vector<DamagedCopy> copies;
  for (const auto& [where, length] : cuts) {
    copies.push_back(
        {std::string("cut ") + where, Bytes(module.begin(), module.begin() + length), length < resourceEnd});
  }
  return copies;
}

class DamagedModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramName("Tessera"); }

  // Each copy is refused by both classes with error 1049 and a text that says
  // it is damaged, or gives exactly the intact module's icons.
  void Check(const std::vector<DamagedCopy>& copies, const std::vector<Bytes>& intact) {
    for (const DamagedCopy& copy : copies) {
      SCOPED_TRACE(copy.what);
      const std::filesystem::path path = temp_ / "copy.dll";
      testing::WriteFile(path, copy.bytes);
      if (!copy.refused) {
        EXPECT_EQ(EveryGroupIcon(path, temp_), intact);
        continue;
      }
      ModuleResources resources;
      const ObjectError refused = Raised([&] { resources.file(path); });
      EXPECT_EQ(refused.Number(), ObjectErrorNumber(1049));
      EXPECT_EQ(refused.Source(), "Tessera.ModuleResources");
      EXPECT_EQ(refused.Description().rfind(kDamaged, 0), 0u) << refused.Description();
      EXPECT_EQ(resources.hModule(), nullptr);
      IconFile icon;
      const ObjectError notLoaded = Raised([&] { LoadIconFromEXE(icon, path, 1, ""); });
      EXPECT_EQ(notLoaded.Number(), ObjectErrorNumber(1049));
      EXPECT_EQ(notLoaded.Source(), "Tessera.IconFile");
      EXPECT_EQ(notLoaded.Description(), refused.Description());
      EXPECT_EQ(icon.ImageCount(), 0);
    }
  }

  quenby::testing::TempFolder temp_;
};

// Runs first, while the process's peak is still its start-up size: a copy that
// made the loader take what a lying entry claims would raise it by far more.
TEST_F(DamagedModuleTest, CutOrLyingTestModulesAreRefusedOrLoadIntactWithBoundedMemory) {
  const std::size_t peakBefore = PeakWorkingSet();
  const Bytes module = testing::ReadFile(Data("icons_test_module.dll"));
  const testing::ModuleMap map = testing::MapModule(module);
  const std::vector<Bytes> intact = EveryGroupIcon(Data("icons_test_module.dll"), temp_);
  ASSERT_EQ(intact.size(), 4u);

  std::vector<DamagedCopy> copies =
      Cuts(module, {{"after the headers", map.sectionTableEnd},
                    {"inside the section table", map.sectionTable + 50},
                    {"inside the resource directory", map.resourceRoot + 20},
                    {"inside the group data", testing::DataOffset(module, kGroupIcon, 1) + 3},
                    {"inside an image", testing::DataOffset(module, kIcon, 1) + 100},
                    {"at the end of the resources", map.resourceEnd},
                    {"one byte short", module.size() - 1}});
  auto patched = [&](const char* what, std::uint64_t offset, std::uint32_t value) {
    Bytes bytes = module;
    WriteU32(bytes.data() + offset, value);
    copies.push_back({what, bytes, true});
  };
  const std::uint64_t iconType = testing::TypeEntryOffset(module, kIcon);
  patched("an image claiming 256 MB", testing::DataEntryOffset(module, kIcon, 1) + 4, 256u << 20);
  patched("a directory entry outside the section", iconType + 4, 0x80000000u | 0x7FFFFFF0u);
  patched("a directory that is its own root", iconType + 4, 0x80000000u);
  Check(copies, intact);

  const std::size_t growth = PeakWorkingSet() - peakBefore;
  std::cout << copies.size() << " damaged copies; peak working set " << peakBefore / 1024 << " KB, grew by "
            << growth / 1024 << " KB\n";
  EXPECT_GT(peakBefore, 0u);
  EXPECT_LT(growth, std::size_t{8} << 20);
}

// A group that names one 67 KB image 2000 times would take 134 MB as copies:
// it is refused with 1057 and nothing is copied, while the same image named
// three times loads.
TEST_F(DamagedModuleTest, GroupsNamingOneImageOverAndOverAreRefusedWithBoundedMemory) {
  const std::filesystem::path module = Data("icons_broken_module.dll");
  const std::size_t peakBefore = PeakWorkingSet();
  IconFile icon;
  const ObjectError refused = Raised([&] { LoadIconFromEXE(icon, module, 7, ""); });
  const std::size_t growth = PeakWorkingSet() - peakBefore;
  EXPECT_EQ(refused.Number(), ObjectErrorNumber(1057));
  EXPECT_EQ(refused.Description(), "Failed to read bitmap bits from resource.");
  EXPECT_EQ(icon.ImageCount(), 0);
  std::cout << "2000 references to one image: peak working set grew by " << growth / 1024 << " KB\n";
  EXPECT_LT(growth, std::size_t{8} << 20);

  ASSERT_TRUE(LoadIconFromEXE(icon, module, 8, ""));
  ASSERT_EQ(icon.ImageCount(), 3);
  EXPECT_TRUE(std::ranges::equal(icon.ImageData(1), icon.ImageData(3)));
  EXPECT_EQ(icon.ImageSize(1), 67624u);
}

// Out of memory while loading is error 7, never an escaping std::bad_alloc.
TEST_F(DamagedModuleTest, RunningOutOfMemoryRaisesError7) {
  const std::filesystem::path module = Data("icons_broken_module.dll");
  IconFile icon;
  std::optional<ObjectError> loading;
  {
    testing::AllocationLimit limit(16384);
    loading = Raised([&] { LoadIconFromEXE(icon, module, 8, ""); });
  }
  EXPECT_EQ(loading->Number(), kErrorOutOfMemory);
  EXPECT_EQ(loading->Description(), "Out of memory");
  EXPECT_EQ(loading->Source(), "Tessera.IconFile");
  EXPECT_EQ(icon.ImageCount(), 0);

  // The names of a type arrive through the system's enumeration, which no
  // exception may cross.
  ModuleResources resources;
  resources.file(module);
  resources.GetResourceTypes();
  const int icons = resources.IndexOfResourceType(kIcon);
  std::optional<ObjectError> listing;
  {
    testing::AllocationLimit limit(64);
    listing = Raised([&] { resources.GetResourceNames(icons); });
  }
  EXPECT_EQ(listing->Number(), kErrorOutOfMemory);
  EXPECT_EQ(listing->Source(), "Tessera.cResource");
  // The names were not fetched.
  EXPECT_EQ(Raised([&] { resources.ResourceNameCount(icons); }).Number(), kErrorSubscriptOutOfRange);
}

// The system modules the loader used to die on, cut as they were reported.
// Reading them whole raises the process's peak, so this runs last.
TEST_F(DamagedModuleTest, CutSystemModulesAreRefusedOrLoadIntact) {
  for (const wchar_t* name : {L"notepad.exe", L"user32.dll", L"shell32.dll"}) {
    SCOPED_TRACE(std::filesystem::path(name).string());
    const Bytes module = testing::ReadFile(SystemModule(name));
    const std::vector<DamagedCopy> copies =
        Cuts(module, {{"at 10 %", module.size() / 10}, {"at 25 %", module.size() / 4}, {"at 50 %", module.size() / 2}});
    const bool anyIntact = std::ranges::any_of(copies, [](const DamagedCopy& c) { return !c.refused; });
    Check(copies, anyIntact ? EveryGroupIcon(SystemModule(name), temp_) : std::vector<Bytes>{});
  }
}

}  // namespace
}  // namespace quenby::icons
