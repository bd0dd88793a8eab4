// Damaged copies of modules, made here by cutting and patching our own test
// modules and a few of the system's: each is refused with a clear error or
// loads its intact group icons, never crashes, and the memory the process
// takes stays bounded by the input.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "icons/tests/allocation_limit.h"
#include "icons/tests/module_bytes.h"
#include "icons/win/icon_source.h"
#include "icons/win/load_icon_from_exe.h"
#include "icons/win/module_resources.h"
#include "platform/core/error.h"
#include "platform/testing/raised_error.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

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

// Every group icon of the module that loads, by name, each saved as a .ico
// file; a group listed without images is kept as an empty file.
std::map<ResourceKey, Bytes> EveryGroupIcon(const std::filesystem::path& module, const quenby::testing::TempFolder& temp) {
  const IconSource source = OpenIconSource(module);
  std::map<ResourceKey, Bytes> icons;
  for (std::size_t i = 0; i < source.GroupCount(); ++i) {
    IconFile icon;
    source.LoadListed(i, icon);
    if (icon.ImageCount() == 0) {
      icons.emplace(source.GroupName(i), Bytes{});
      continue;
    }
    icon.SaveIcon(temp / "group.ico");
    icons.emplace(source.GroupName(i), testing::ReadFile(temp / "group.ico"));
  }
  return icons;
}

struct DamagedCopy {
  std::string what;
  Bytes bytes;
  bool damaged;      // else every group loads as from the intact module
  int wholeGroups;   // the groups that still load exactly as from the intact module
};

// The module cut at each length: damaged when the cut falls before the end
// of its resource section, intact after it.
std::vector<DamagedCopy> Cuts(const Bytes& module, const std::vector<std::tuple<const char*, std::uint64_t, int>>& cuts) {
  const std::uint64_t resourceEnd = testing::MapModule(module).resourceEnd;
  std::vector<DamagedCopy> copies;
  for (const auto& [where, length, whole] : cuts) {
    copies.push_back(
        {std::string("cut ") + where, Bytes(module.begin(), module.begin() + length), length < resourceEnd, whole});
  }
  return copies;
}

class DamagedModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramName("Tessera"); }

  // The system's resource functions never see a damaged copy: ModuleResources
  // refuses it with 1049. The icon source lists every group it can still find:
  // each loads exactly as from the intact module or shows no images, and the
  // source says the file is damaged (or, when nothing is left, refuses it
  // with the same text).
  void Check(const std::vector<DamagedCopy>& copies, const std::map<ResourceKey, Bytes>& intact) {
    for (const DamagedCopy& copy : copies) {
      SCOPED_TRACE(copy.what);
      const std::filesystem::path path = temp_ / "copy.dll";
      testing::WriteFile(path, copy.bytes);
      const std::map<ResourceKey, Bytes> listed = EveryGroupIcon(path, temp_);
      int whole = 0;
      for (const auto& [name, bytes] : listed) {
        if (bytes.empty()) continue;
        ASSERT_TRUE(intact.contains(name));
        EXPECT_EQ(bytes, intact.at(name));
        ++whole;
      }
      if (copy.wholeGroups >= 0) {
        EXPECT_EQ(whole, copy.wholeGroups);
      }
      if (!copy.damaged) {
        EXPECT_EQ(listed, intact);
        continue;
      }
      const IconSource source = OpenIconSource(path);
      EXPECT_TRUE(source.IsDamaged() || !source.IsOpen());
      EXPECT_EQ(source.Problem().rfind(Widen(kDamaged), 0), 0u);
      ModuleResources resources;
      const ObjectError refused = Raised([&] { resources.file(path); });
      EXPECT_EQ(refused.Number(), ObjectErrorNumber(1049));
      EXPECT_EQ(refused.Source(), "Tessera.ModuleResources");
      EXPECT_EQ(refused.Description().rfind(kDamaged, 0), 0u) << refused.Description();
      EXPECT_EQ(resources.hModule(), nullptr);
      if (!source.IsOpen()) {
        IconFile icon;
        const ObjectError notLoaded = Raised([&] { LoadIconFromEXE(icon, path, 1, ""); });
        EXPECT_EQ(notLoaded.Number(), ObjectErrorNumber(1049));
        EXPECT_EQ(notLoaded.Source(), "Tessera.IconFile");
        EXPECT_EQ(Widen(notLoaded.Description()), source.Problem());
        EXPECT_EQ(icon.ImageCount(), 0);
      }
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
  const std::map<ResourceKey, Bytes> intact = EveryGroupIcon(Data("icons_test_module.dll"), temp_);
  ASSERT_EQ(intact.size(), 4u);

  std::vector<DamagedCopy> copies =
      Cuts(module, {{"after the headers", map.sectionTableEnd, 0},
                    {"inside the section table", map.sectionTable + 50, 0},
                    {"inside the resource directory", map.resourceRoot + 20, 0},
                    {"inside the group data", testing::DataOffset(module, kGroupIcon, 1) + 3, 1},
                    {"inside an image", testing::DataOffset(module, kIcon, 1) + 100, 0},
                    {"at the end of the resources", map.resourceEnd, 4},
                    {"one byte short", module.size() - 1, 4}});
  auto patched = [&](const char* what, std::uint64_t offset, std::uint32_t value, int whole) {
    Bytes bytes = module;
    WriteU32(bytes.data() + offset, value);
    copies.push_back({what, bytes, true, whole});
  };
  const std::uint64_t iconType = testing::TypeEntryOffset(module, kIcon);
  patched("an image claiming 256 MB", testing::DataEntryOffset(module, kIcon, 1) + 4, 256u << 20, 4);
  patched("a directory entry outside the section", iconType + 4, 0x80000000u | 0x7FFFFFF0u, 0);
  patched("a directory that is its own root", iconType + 4, 0x80000000u, 0);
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
    std::vector<DamagedCopy> copies =
        Cuts(module, {{"at 10 %", module.size() / 10, -1}, {"at 25 %", module.size() / 4, -1}, {"at 50 %", module.size() / 2, -1}});
    Check(copies, EveryGroupIcon(SystemModule(name), temp_));
  }
}

}  // namespace
}  // namespace quenby::icons
