/*
 * Tests CheckModule on whole, cut and patched copies of our modules. Offsets are taken from the
 * sound module with the module_bytes helpers, then a copy is damaged at those offsets and the
 * verdict compared, in places with the problem text too. The verdicts are told apart: a file
 * lacking either signature is no module, while one that has both but contradicts itself is
 * damaged. The last tests cover a check limited to some resource types and modules that have no
 * resources.
 */
#include "icons/core/module_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "icons/tests/ico_bytes.h"
#include "icons/tests/module_bytes.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::DataEntryOffset;
using testing::DataOffset;
using testing::MapModule;
using testing::ModuleMap;
using testing::TypeEntryOffset;

Bytes Module(const char* name) {
  return testing::ReadFile(quenby::testing::BinaryPath(std::string("icons/tests/data/") + name));
}

void Patch32(Bytes& bytes, std::uint64_t offset, std::uint32_t value) { WriteU32(bytes.data() + offset, value); }

constexpr std::uint32_t kIcon = 3;
constexpr std::uint32_t kGroupIcon = 14;

// The baseline for the tests below: they damage copies of icons_test_module.dll, so their verdicts
// mean something only if the untouched file is sound. A sound module also reports an empty
// problem.
TEST(ModuleCheckTest, OurModulesAreSound) {
  for (const char* name : {"icons_test_module.dll", "icons_broken_module.dll", "icons_empty_module.dll"}) {
    SCOPED_TRACE(name);
    const ModuleCheck check = CheckModule(Module(name));
    EXPECT_EQ(check.verdict, ModuleVerdict::Sound);
    EXPECT_EQ(check.problem, "");
  }
}

TEST(ModuleCheckTest, FilesWithoutBothSignaturesAreNoModules) {
  const Bytes module = Module("icons_test_module.dll");
  const std::uint64_t peHeader = ReadU32(module.data() + 0x3C);
  Bytes dosProgram = module;
  // Only the first byte of the PE signature changes. The MZ signature and the header offset stay
  // valid, so the verdict rests on the second signature alone.
  dosProgram[peHeader] = 'X';
  Bytes farHeader = module;
  // The field at 0x3C holds the PE header's offset. This value is also close to the 32-bit limit:
  // adding 24 to it in 32 bits would wrap round to 8, which lies inside the file.
  Patch32(farHeader, 0x3C, 0xFFFFFFF0u);
  const std::vector<std::pair<const char*, Bytes>> files = {
      {"empty", {}},
      {"one byte", {'M'}},
      {"an icon", Module("four_bit.ico")},
      {"MZ alone", {'M', 'Z'}},
      {"cut before the PE signature", Bytes(module.begin(), module.begin() + peHeader + 2)},
      {"a DOS program", dosProgram},
      {"a header offset past the end", farHeader},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    EXPECT_EQ(CheckModule(bytes).verdict, ModuleVerdict::NotAModule);
  }
}

// A cut anywhere before the end of the resource section damages the module;
// after it (debugging sections follow in our modules) the module stays sound.
TEST(ModuleCheckTest, TruncatedModulesAreDamagedUpToTheEndOfTheirResources) {
  const Bytes module = Module("icons_test_module.dll");
  const ModuleMap map = MapModule(module);
  const std::uint64_t peHeader = ReadU32(module.data() + 0x3C);
  // The signature and file header take 24 bytes, so peHeader + 10 falls in the file header and
  // peHeader + 60 in the optional header. Section headers take 40 bytes each, so sectionTable + 50
  // cuts the second one.
  const std::vector<std::pair<const char*, std::uint64_t>> cuts = {
      {"inside the file header", peHeader + 10},
      {"inside the optional header", peHeader + 60},
      {"inside the section table", map.sectionTable + 50},
      {"right after the headers", map.sectionTableEnd},
      {"at 10 %", module.size() / 10},
      {"inside the resource directory", map.resourceRoot + 20},
      {"inside the group data", DataOffset(module, kGroupIcon, 1) + 3},
      {"inside an image", DataOffset(module, kIcon, 1) + 100},
      {"one byte before the resource section ends", map.resourceEnd - 1},
      {"at 25 %", module.size() / 4},
      {"at 50 %", module.size() / 2},
      {"at the end of the resource section", map.resourceEnd},
      {"one byte short", module.size() - 1},
  };
  for (const auto& [where, length] : cuts) {
    SCOPED_TRACE(where);
    const ModuleCheck check = CheckModule(Bytes(module.begin(), module.begin() + length));
    // The expected verdict is worked out from the length because the cuts by percentage move with
    // the module's size and may fall on either side of the limit. A cut at exactly resourceEnd
    // loses no resource byte and must pass.
    if (length < map.resourceEnd) {
      EXPECT_EQ(check.verdict, ModuleVerdict::Damaged);
      EXPECT_NE(check.problem, "");
    } else {
      EXPECT_EQ(check.verdict, ModuleVerdict::Sound);
    }
  }
}

TEST(ModuleCheckTest, ResourceTreesThatLieAreDamaged) {
  const Bytes module = Module("icons_test_module.dll");
  const ModuleMap map = MapModule(module);
  // A data entry starts with the data's mapped address and has its size at + 4. The first two lies
  // below patch one of these fields each.
  const std::uint64_t imageEntry = DataEntryOffset(module, kIcon, 1);
  const std::uint64_t iconTypeEntry = TypeEntryOffset(module, kIcon);
  // File offset of the icon type's name directory. Its first entry follows a 16-byte header, so
  // iconNames + 16 + 4 is the field that says where that entry leads.
  const std::uint64_t iconNames = map.resourceRoot + (ReadU32(module.data() + iconTypeEntry + 4) & ~0x80000000u);
  const std::uint64_t peHeader = ReadU32(module.data() + 0x3C);
  struct Lie {
    const char* what;
    std::function<void(Bytes&)> patch;
    const char* problem;
  };
  // A directory entry holds an id or name offset, then at + 4 its target, where the high bit means
  // a directory and the rest counts from the resource root. So 0x80000000 alone leads back to the
  // root, and an offset without the bit claims to be data. The count of numbered entries is at +
  // 14 of a directory.
  const std::vector<Lie> lies = {
      {"an image claiming 256 MB", [&](Bytes& b) { Patch32(b, imageEntry + 4, 256u << 20); },
       "a resource's data runs past the end of the file."},
      {"image data at an address no section holds", [&](Bytes& b) { Patch32(b, imageEntry, 0x7FFFFF00u); },
       "a resource's data lies in none of its sections."},
      {"a type directory outside the section",
       [&](Bytes& b) { Patch32(b, iconTypeEntry + 4, 0x80000000u | 0x7FFFFFF0u); },
       "a resource directory lies outside its resource section."},
      // A loop puts a directory at a second level, where it breaks the tree's shape.
      {"a type directory that is the root itself", [&](Bytes& b) { Patch32(b, iconTypeEntry + 4, 0x80000000u); },
       "its resource tree is nested too deep."},
      {"a name directory that is its own type directory",
       [&](Bytes& b) { Patch32(b, iconNames + 16 + 4, 0x80000000u | (iconNames - map.resourceRoot)); },
       "its resource tree is nested too deep."},
      {"two types sharing one directory",
       [&](Bytes& b) { Patch32(b, TypeEntryOffset(module, kGroupIcon) + 4, ReadU32(b.data() + iconTypeEntry + 4)); },
       "its resource tree loops back on itself or overlaps."},
      {"a type's entry that is data", [&](Bytes& b) { Patch32(b, iconTypeEntry + 4, imageEntry - map.resourceRoot); },
       "its resource tree has data where a directory belongs."},
      {"65535 types in the root", [&](Bytes& b) { WriteU16(b.data() + map.resourceRoot + 14, 0xFFFF); },
       "a resource directory's entry table lies outside its resource section."},
      {"a type name outside the section", [&](Bytes& b) { Patch32(b, iconTypeEntry, 0x80000000u | 0x7FFFFFF0u); },
       "a resource name lies outside its resource section."},
      {"65535 sections", [&](Bytes& b) { WriteU16(b.data() + peHeader + 6, 0xFFFF); },
       "its section table runs past the end of the file."},
      {"an optional header of no known kind", [&](Bytes& b) { WriteU16(b.data() + peHeader + 24, 0x107); },
       "its optional header is of an unknown kind."},
  };
  for (const Lie& lie : lies) {
    SCOPED_TRACE(lie.what);
    // Each lie gets a fresh copy, so that one patch cannot hide or cause the problem expected of
    // the next.
    Bytes damaged = module;
    lie.patch(damaged);
    const ModuleCheck check = CheckModule(damaged);
    EXPECT_EQ(check.verdict, ModuleVerdict::Damaged);
    // The text is compared as well as the verdict, since a patch could damage the module in some
    // other way than the one meant.
    EXPECT_EQ(check.problem, lie.problem);
  }
}

// A caller that finds icons alone has the system read the root and the icon
// types' subtrees, and nothing else of the tree.
TEST(ModuleCheckTest, OnlyTheTypesACallerFindsAreChecked) {
  static constexpr std::uint32_t kIconTypes[] = {kIcon, kGroupIcon};
  const Bytes module = Module("icons_test_module.dll");
  const std::uint64_t root = MapModule(module).resourceRoot;
  // The data entry of the one resource of the named type QUENBYDATA, the
  // root's first entry: its name directory, its language directory, its entry.
  auto target = [&](std::uint64_t entry) { return root + (ReadU32(module.data() + entry + 4) & ~0x80000000u); };
  // Each + 16 steps over a directory's header to its first entry, and each target() follows that
  // entry one level down. The third call lands on the data entry, whose size is patched below.
  const std::uint64_t namedData = target(target(target(root + 16) + 16) + 16);

  Bytes otherType = module;
  // One lie, checked twice: a check without a type list covers the whole tree and finds it, while
  // a check for the icon types does not go into QUENBYDATA.
  Patch32(otherType, namedData + 4, 256u << 20);
  EXPECT_EQ(CheckModule(otherType).verdict, ModuleVerdict::Damaged);
  EXPECT_EQ(CheckModule(otherType, kIconTypes).verdict, ModuleVerdict::Sound);

  Bytes iconType = module;
  // The same false size under a listed type must still be found, so the list narrows the check
  // without weakening it for the icons.
  Patch32(iconType, DataEntryOffset(module, kIcon, 2) + 4, 256u << 20);
  EXPECT_EQ(CheckModule(iconType, kIconTypes).verdict, ModuleVerdict::Damaged);
  Bytes root65535 = module;
  // The root is read whichever types are asked for, so a false entry count there damages the
  // module even for a caller that wants icons alone.
  WriteU16(root65535.data() + root + 14, 0xFFFF);
  EXPECT_EQ(CheckModule(root65535, kIconTypes).verdict, ModuleVerdict::Damaged);
}

TEST(ModuleCheckTest, ModulesWithoutAResourceDirectoryAreSound) {
  Bytes module = Module("icons_test_module.dll");
  const std::uint64_t peHeader = ReadU32(module.data() + 0x3C);
  // The optional header starts 24 bytes after the PE signature and its data directories 112 bytes
  // into it. Directory 2 is 16 bytes further, at peHeader + 152.
  Patch32(module, peHeader + 24 + 112 + 2 * 8, 0);  // the resource directory's address
  EXPECT_EQ(CheckModule(module).verdict, ModuleVerdict::Sound);
  // The field at 108 counts the data directories. With a count of 2 only indexes 0 and 1 exist, so
  // index 2 must not be taken for a resource directory.
  Patch32(module, peHeader + 24 + 108, 2);  // two data directories: resources are not among them
  EXPECT_EQ(CheckModule(module).verdict, ModuleVerdict::Sound);
}

}  // namespace
}  // namespace quenby::icons
