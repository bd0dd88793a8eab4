#include "icons/core/ne_module.h"

#include <gtest/gtest.h>

#include <map>

#include <functional>
#include <variant>

#include "icons/core/icon_file.h"
#include "icons/tests/ico_bytes.h"
#include "icons/tests/ne_bytes.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::MapNeModule;
using testing::NeDataOffset;
using testing::NeMap;
using testing::NeNameEntryOffset;
using testing::NeTypeEntryOffset;

// The path is relative to the build's output folder, so the modules must have been put there
// before the tests run.
Bytes TestFile(const std::string& name) {
  return testing::ReadFile(quenby::testing::BinaryPath("icons/tests/data/" + name));
}

// Only a pointer is handed on, so nothing here checks the range: both bytes at `offset` must
// already lie inside `bytes`.
void Patch16(Bytes& bytes, std::uint64_t offset, std::uint16_t value) { WriteU16(bytes.data() + offset, value); }

// What our script drew into each group: width, height, colour count, bits.
struct Image {
  // A colour count of 0 goes with 8 bits, since 256 does not fit the single byte an icon entry has
  // for it.
  int width, height, colours, bits;
};
// The images stand in the order of the group's own entries, because the tests compare them index
// by index.
struct Group {
  NeResourceKey name;
  std::vector<Image> images;
};
// Types and names are listed in the order of the module's table, which the reader has to keep.
// Offsets and lengths in that table count units of 1 << shift bytes: 16 for the library, 8 for the
// old module.
struct Fixture {
  const char* file;
  unsigned shift;
  std::vector<std::pair<NeResourceKey, std::vector<NeResourceKey>>> types;
  std::vector<Group> groups;
};

// The system's numbers for single icon images (RT_ICON) and for the group directories that name
// them (RT_GROUP_ICON).
const NeResourceKey kIcon(3), kGroupIcon(14);

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"ne/library.icl",
       4,
       {{kIcon, {1, 2, 3, 4, 5, 6}}, {kGroupIcon, {1, 2, "FOLDER"}}},
       {{1, {{16, 16, 16, 4}, {32, 32, 16, 4}}},
        {2, {{16, 16, 0, 8}, {32, 32, 0, 8}}},
        {"FOLDER", {{32, 32, 16, 4}, {16, 16, 0, 8}}}}},
      {"ne/old_module.dll",
       3,
       {{"QUENBYDATA", {1}}, {kIcon, {10, 11, 12}}, {NeResourceKey(16), {1}}, {kGroupIcon, {7, "APP"}}},
       {{7, {{16, 16, 16, 4}, {32, 32, 0, 8}}}, {"APP", {{32, 32, 16, 4}}}}},
  };
  return fixtures;
}

// Bytes of an uncompressed icon image: header, colour table, colour and mask rows.
std::uint64_t BlockSize(const Image& image) {
  // Four bytes per colour: 4 << 4 is 64 bytes for 16 colours, 4 << 8 is 1024 for 256. Above 8 bits
  // no table is counted.
  const std::uint64_t table = image.bits <= 8 ? 4u << image.bits : 0;
  // Rows are padded to four bytes, and the mask has one bit per pixel. A 16 px 4-bit image takes
  // 40 + 64 + 8 * 16 + 4 * 16 = 296 bytes, a 32 px 8-bit one 40 + 1024 + 32 * 32 + 4 * 32 = 2216.
  return kBitmapInfoHeaderSize + table + RowSize(std::uint64_t(image.width) * image.bits) * image.height +
         RowSize(image.width) * image.height;
}

TEST(NeModuleTest, ReadsTheResourceTablesOfOurModules) {
  for (const Fixture& fixture : Fixtures()) {
    SCOPED_TRACE(fixture.file);
    const Bytes file = TestFile(fixture.file);
    const NeModule module = ReadNeModule(file);
    ASSERT_EQ(module.verdict, ModuleVerdict::Sound) << module.problem;
    EXPECT_EQ(module.problem, "");
    EXPECT_EQ(module.alignmentShift, fixture.shift);
    // A wrong count has to stop the test here, because the loop indexes the module's types by the
    // fixture's count.
    ASSERT_EQ(module.types.size(), fixture.types.size());
    for (std::size_t t = 0; t < fixture.types.size(); ++t) {
      const NeResourceType& type = module.types[t];
      EXPECT_EQ(type.type, fixture.types[t].first);
      EXPECT_EQ(type.reserved, 0u);
      ASSERT_EQ(type.resources.size(), fixture.types[t].second.size());
      for (std::size_t r = 0; r < type.resources.size(); ++r) {
        const NeResource& resource = type.resources[r];
        EXPECT_EQ(resource.name, fixture.types[t].second[r]);
        EXPECT_EQ(resource.flags, 0x1C30);
        // The raw fields stay in units while dataOffset and dataLength are bytes. Widening to 64
        // bits before the shift keeps the high bits: 65535 << 4 no longer fits 16 bits.
        EXPECT_EQ(resource.dataOffset, std::uint64_t{resource.offset} << fixture.shift);
        EXPECT_EQ(resource.dataLength, std::uint64_t{resource.length} << fixture.shift);
        // An icon image starts with its bitmap header, whose first field is that header's own
        // size, 40. Reading it shows that the computed offset really lands on the image.
        if (type.type == kIcon) {
          EXPECT_EQ(ReadU32(file.data() + resource.dataOffset), 40u);
        }
      }
    }
    // Group names must come back in table order, numbers and strings mixed as they are stored.
    std::vector<NeResourceKey> groups;
    for (const Group& group : fixture.groups) groups.push_back(group.name);
    EXPECT_EQ(NeGroupIconNames(module), groups);
  }
}

// Each group becomes the .ico file of the images it names, which our own
// .ico reader reads back image for image.
TEST(NeModuleTest, GroupsBecomeIconFilesOfTheImagesTheyName) {
  quenby::testing::TempFolder folder;
  for (const Fixture& fixture : Fixtures()) {
    const Bytes file = TestFile(fixture.file);
    const NeModule module = ReadNeModule(file);
    for (const Group& expected : fixture.groups) {
      SCOPED_TRACE(std::string(fixture.file) + " group " + testing::NeKeyText(expected.name));
      const GroupIcon group = ReadNeGroupIcon(file, module, expected.name);
      ASSERT_EQ(group.problem, "");
      EXPECT_EQ(group.header, (IconDir{0, 1, static_cast<std::int16_t>(expected.images.size())}));
      ASSERT_EQ(group.entries.size(), expected.images.size());
      std::uint64_t offset = kIconDirSize + kIconDirEntrySize * expected.images.size();
      for (std::size_t i = 0; i < expected.images.size(); ++i) {
        const Image& image = expected.images[i];
        const IconDirEntry& entry = group.entries[i];
        EXPECT_EQ(entry,
                  (IconDirEntry{std::uint8_t(image.width), std::uint8_t(image.height), std::uint8_t(image.colours), 0,
                                1, std::uint16_t(image.bits), std::uint32_t(BlockSize(image)), std::uint32_t(offset)}));
        ASSERT_EQ(group.images[i].size(), BlockSize(image));
        EXPECT_EQ(ReadU32(group.images[i].data() + 4), std::uint32_t(image.width));
        EXPECT_EQ(ReadU16(group.images[i].data() + 14), image.bits);
        offset += BlockSize(image);
      }

      const Bytes ico = IcoFileBytes(group);
      EXPECT_EQ(ico.size(), offset);
      const auto path = folder / "group.ico";
      testing::WriteFile(path, ico);
      IconFile icon;
      ASSERT_TRUE(icon.LoadIcon(path));
      ASSERT_EQ(icon.ImageCount(), static_cast<int>(expected.images.size()));
      for (int i = 1; i <= icon.ImageCount(); ++i) {
        const auto data = icon.ImageData(i);
        EXPECT_EQ(Bytes(data.begin(), data.end()), group.images[static_cast<std::size_t>(i - 1)]);
      }
    }
  }
}

TEST(NeModuleTest, FilesWithoutBothSignaturesAreNoNeModules) {
  const Bytes library = TestFile("ne/library.icl");
  const std::uint64_t header = MapNeModule(library).header;
  // The MZ signature stays and only the first letter of the NE signature is spoiled, which leaves
  // an ordinary DOS program.
  Bytes dosProgram = library;
  dosProgram[header] = 'X';
  Bytes farHeader = library;
  // The field at 0x3C holds the new header's offset. This value lies so close to the 32-bit limit
  // that adding 0x40 to it in 32 bits would wrap round to 0x30, inside the file.
  WriteU32(farHeader.data() + 0x3C, 0xFFFFFFF0u);
  const std::vector<std::pair<const char*, Bytes>> files = {
      {"empty", {}},
      {"MZ alone", {'M', 'Z'}},
      {"an icon", TestFile("four_bit.ico")},
      {"a PE module", TestFile("icons_test_module.dll")},
      {"a DOS program", dosProgram},
      {"a header offset past the end", farHeader},
      {"cut inside the signature", Bytes(library.begin(), library.begin() + header + 1)},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    const NeModule module = ReadNeModule(bytes);
    EXPECT_EQ(module.verdict, ModuleVerdict::NotAModule);
    EXPECT_EQ(module.problem, "");
    // A file that is no module has no problem text of its own, but asking it for a group must
    // still give a reason.
    EXPECT_EQ(ReadNeGroupIcon(bytes, module, 1).problem, "the module cannot be read.");
  }
}

// Cut at every length: each part is damaged while it is cut, and the module
// is sound once every resource's data is whole. Each cut is a copy of its own
// length, so the sanitizers see any read past it.
TEST(NeModuleTest, EveryTruncationIsDamagedUntilTheLastResourceIsWhole) {
  for (const char* name : {"ne/library.icl", "ne/old_module.dll"}) {
    SCOPED_TRACE(name);
    const Bytes module = TestFile(name);
    const NeMap map = MapNeModule(module);
    // The last resource has to end exactly at the end of the file. With bytes after it, the
    // longest cuts would still be sound and the expectations below would not hold.
    ASSERT_EQ(map.dataEnd, module.size());
    // The full length is included, so the last round checks the whole module and expects it to be
    // sound.
    for (std::size_t length = 0; length <= module.size(); ++length) {
      const Bytes cut(module.begin(), module.begin() + length);
      const NeModule read = ReadNeModule(cut);
      std::string expected;
      // The bounds rise in the order the reader needs the parts: signature, 0x40 bytes of header,
      // resource table, data. The first part that is cut decides the text.
      if (length < map.header + 2) {
        expected = "";
      } else if (length < map.header + 0x40) {
        expected = "its NE header is cut short.";
      } else if (length < map.tableEnd) {
        expected = "its resource table runs past the end of the file.";
      } else if (length < map.dataEnd) {
        expected = "a resource's data runs past the end of the file.";
      }
      ASSERT_EQ(read.problem, expected) << "cut at " << length;
      // An empty text fits both a file that is no module and a sound one, so the length has to
      // tell the two apart first.
      ASSERT_EQ(read.verdict, length < map.header + 2 ? ModuleVerdict::NotAModule
                              : expected.empty()      ? ModuleVerdict::Sound
                                                      : ModuleVerdict::Damaged)
          << "cut at " << length;
    }
  }
  const NeModule cutShort = ReadNeModule(TestFile("ne/cut_short.icl"));
  EXPECT_EQ(cutShort.verdict, ModuleVerdict::Damaged);
  EXPECT_EQ(cutShort.problem, "a resource's data runs past the end of the file.");
}

// wrestool lists and finds the resources of every entry of a type; so do we.
TEST(NeModuleTest, ATypeWithTwoEntriesIsSearchedInBoth) {
  Bytes split = TestFile("ne/old_module.dll");
  Patch16(split, NeTypeEntryOffset(split, 16), 0x8000 | 14);  // the version resource's entry
  const NeModule module = ReadNeModule(split);
  EXPECT_EQ(NeGroupIconNames(module), (std::vector<NeResourceKey>{1, 7, "APP"}));
  // The version resource read as a group: its "count" is more than an icon holds.
  EXPECT_EQ(ReadNeGroupIcon(split, module, 1).problem, "the group names more images than an icon can hold.");
  EXPECT_EQ(ReadNeGroupIcon(split, module, 7).problem, "");
  EXPECT_EQ(ReadNeGroupIcon(split, module, "APP").problem, "");
}

// Names are bytes of the system's code page; each byte past ASCII is read as
// Latin-1, so the name is valid UTF-8 and finds its group.
TEST(NeModuleTest, NamesPastAsciiAreGivenAsUtf8) {
  Bytes library = TestFile("ne/library.icl");
  const std::uint64_t folder = NeNameEntryOffset(library, 14, "FOLDER");
  // The field at +6 of a name entry is the name's offset from the start of the table. A length
  // byte comes first there, so + 1 reaches the F, which becomes 0xC9.
  library[MapNeModule(library).table + ReadU16(library.data() + folder + 6) + 1] = 0xC9;
  const NeModule module = ReadNeModule(library);
  // Byte 0xC9 is U+00C9, in UTF-8 the two bytes C3 89. The escape ends before the O, which is no
  // hexadecimal digit.
  EXPECT_EQ(NeGroupIconNames(module).back(), NeResourceKey("\xC3\x89OLDER"));
  EXPECT_EQ(ReadNeGroupIcon(library, module, "\xC3\x89OLDER").problem, "");
}

// One way to spoil a copy of the library, with the exact text the reader must then give.
struct Lie {
  const char* what;
  std::function<void(Bytes&)> patch;
  const char* problem;  // empty: the module stays sound
};

TEST(NeModuleTest, ResourceTablesThatLieAreDamaged) {
  const Bytes library = TestFile("ne/library.icl");
  const NeMap map = MapNeModule(library);
  const std::uint64_t iconType = NeTypeEntryOffset(library, 3);
  const std::uint64_t firstIcon = NeNameEntryOffset(library, 3, 1);
  const std::uint64_t folder = NeNameEntryOffset(library, 14, "FOLDER");
  const std::uint64_t folderName = map.table + ReadU16(library.data() + folder + 6);
  const std::uint16_t tableOffset = static_cast<std::uint16_t>(map.table - map.header);
  const std::vector<Lie> lies = {
      {"a resource table past the end",
       [&](Bytes& b) {
         Patch16(b, map.header + 0x24, 0xFF00);
         Patch16(b, map.header + 0x26, 0xFFF0);
       },
       "its resource table runs past the end of the file."},
      {"a resource table of one byte", [&](Bytes& b) { Patch16(b, map.header + 0x26, tableOffset + 1); },
       "its resource table is cut short."},
      // The names after the end marker go with it: the group is numbered here.
      {"a table that ends before its end marker",
       [&](Bytes& b) {
         Patch16(b, folder + 6, 0x8009);
         Patch16(b, map.header + 0x26, static_cast<std::uint16_t>(map.endMarker - map.header));
       },
       "its resource table has no end marker."},
      {"a table that ends inside a type entry",
       [&](Bytes& b) { Patch16(b, map.header + 0x26, static_cast<std::uint16_t>(iconType + 4 - map.header)); },
       "a resource type entry runs past its resource table."},
      {"65535 icons", [&](Bytes& b) { Patch16(b, iconType + 2, 0xFFFF); },
       "a resource type's name entries run past its resource table."},
      {"an alignment shift of 32", [&](Bytes& b) { Patch16(b, map.table, 32); },
       "its resource alignment shift is out of range."},
      {"an alignment shift of 65535", [&](Bytes& b) { Patch16(b, map.table, 0xFFFF); },
       "its resource alignment shift is out of range."},
      {"an alignment shift of 12", [&](Bytes& b) { Patch16(b, map.table, 12); },
       "a resource's data runs past the end of the file."},
      {"an icon at offset 65535", [&](Bytes& b) { Patch16(b, firstIcon, 0xFFFF); },
       "a resource's data runs past the end of the file."},
      {"an icon 65535 units long", [&](Bytes& b) { Patch16(b, firstIcon + 2, 0xFFFF); },
       "a resource's data runs past the end of the file."},
      {"a name offset past the table", [&](Bytes& b) { Patch16(b, folder + 6, 0x7FFF); },
       "a resource name lies outside its resource table."},
      {"a type name offset past the table", [&](Bytes& b) { Patch16(b, iconType, 0x7000); },
       "a resource name lies outside its resource table."},
      {"a name longer than the table", [&](Bytes& b) { b[folderName] = 0xFF; },
       "a resource name lies outside its resource table."},
      {"no resource table", [&](Bytes& b) { Patch16(b, map.header + 0x26, tableOffset); }, ""},
  };
  const std::map<std::string, int> kReadableGroups = {
      {"a resource table past the end", 0},  {"a resource table of one byte", 0},
      {"a table that ends before its end marker", 3}, {"a table that ends inside a type entry", 0},
      {"65535 icons", 0},  {"an alignment shift of 32", 0}, {"an alignment shift of 65535", 0},
      {"an alignment shift of 12", 0}, {"an icon at offset 65535", 2}, {"an icon 65535 units long", 3},
      {"a name offset past the table", 3}, {"a type name offset past the table", 0},
      {"a name longer than the table", 3}, {"no resource table", 0}};
  for (const Lie& lie : lies) {
    SCOPED_TRACE(lie.what);
    Bytes damaged = library;
    lie.patch(damaged);
    const NeModule module = ReadNeModule(damaged);
    EXPECT_EQ(module.problem, lie.problem);
    EXPECT_EQ(module.verdict, *lie.problem ? ModuleVerdict::Damaged : ModuleVerdict::Sound);
    // What lies whole in the file is still read: a lie costs only the groups it touches.
    int readable = 0;
    for (const NeResourceKey& name : NeGroupIconNames(module)) readable += ReadNeGroupIcon(damaged, module, name).problem.empty();
    EXPECT_EQ(readable, kReadableGroups.at(lie.what));
  }
  Bytes empty = library;
  Patch16(empty, map.header + 0x26, tableOffset);
  EXPECT_TRUE(NeGroupIconNames(ReadNeModule(empty)).empty());
}

// A group that cannot be read is refused alone: the module's other groups
// still read.
TEST(NeModuleTest, GroupsThatLieAreRefusedAlone) {
  const Bytes library = TestFile("ne/library.icl");
  const std::uint64_t group = NeDataOffset(library, 14, 1);
  const std::uint64_t groupEntry = NeNameEntryOffset(library, 14, 1);
  const std::uint64_t firstEntry = group + 6;
  // Group 1 moved to the end of the file, with ten entries naming the 32 px
  // 8-bit image: 22,160 bytes of images from a file of 7,504.
  auto repeatLargeImage = [&](Bytes& b) {
    const unsigned shift = MapNeModule(b).shift;
    const std::uint64_t moved = b.size();
    const auto largeEntry = b.begin() + static_cast<std::ptrdiff_t>(NeDataOffset(library, 14, 2) + 6 + 14);
    const Bytes entry(largeEntry, largeEntry + 14);
    const Bytes header(b.begin() + static_cast<std::ptrdiff_t>(group),
                       b.begin() + static_cast<std::ptrdiff_t>(group) + 4);
    b.insert(b.end(), header.begin(), header.end());
    b.push_back(10);
    b.push_back(0);
    for (int i = 0; i < 10; ++i) b.insert(b.end(), entry.begin(), entry.end());
    b.resize((b.size() + (1u << shift) - 1) >> shift << shift);
    Patch16(b, groupEntry, static_cast<std::uint16_t>(moved >> shift));
    Patch16(b, groupEntry + 2, static_cast<std::uint16_t>((b.size() - moved) >> shift));
  };
  const std::vector<Lie> lies = {
      {"no images", [&](Bytes& b) { Patch16(b, group + 4, 0); }, "the group holds no images."},
      {"more entries than its data holds", [&](Bytes& b) { Patch16(b, group + 4, 4); },
       "the group's directory is cut short."},
      {"40000 entries", [&](Bytes& b) { Patch16(b, group + 4, 40000); },
       "the group names more images than an icon can hold."},
      {"a group shorter than its header", [&](Bytes& b) { Patch16(b, groupEntry + 2, 0); },
       "the group's directory is cut short."},
      {"an icon the module lacks", [&](Bytes& b) { Patch16(b, firstEntry + 12, 99); },
       "the group names icon 99, which the module does not hold."},
      {"an image longer than its icon", [&](Bytes& b) { WriteU32(b.data() + firstEntry + 8, 305); },
       "icon 1 is shorter than the group says."},
      {"an image of no bytes", [&](Bytes& b) { WriteU32(b.data() + firstEntry + 8, 0); }, "icon 1 is empty."},
      {"an icon of no units", [&](Bytes& b) { Patch16(b, NeNameEntryOffset(library, 3, 1) + 2, 0); },
       "icon 1 is empty."},
      {"the largest image named over and over", repeatLargeImage,
       "the group's images would take more than twice the module's size."},
      // Up to its aligned length an image may be longer than the group says:
      // wrestool copies the group's length, and so do we.
      {"an image as long as its icon", [&](Bytes& b) { WriteU32(b.data() + firstEntry + 8, 304); }, ""},
  };
  for (const Lie& lie : lies) {
    SCOPED_TRACE(lie.what);
    Bytes damaged = library;
    lie.patch(damaged);
    const NeModule module = ReadNeModule(damaged);
    ASSERT_EQ(module.verdict, ModuleVerdict::Sound) << module.problem;
    const GroupIcon refused = ReadNeGroupIcon(damaged, module, 1);
    EXPECT_EQ(refused.problem, lie.problem);
    EXPECT_EQ(refused.entries.empty(), *lie.problem != 0);
    EXPECT_EQ(ReadNeGroupIcon(damaged, module, "FOLDER").problem, "");
  }
  const NeModule module = ReadNeModule(library);
  EXPECT_EQ(ReadNeGroupIcon(library, module, 3).problem, "the module holds no such group icon.");

  // A module read from other bytes never makes the group's reader overrun
  // the bytes it is given: here icon 1 lies past their end.
  Bytes longer = library;
  longer.resize(library.size() + 1024);
  Patch16(longer, NeNameEntryOffset(library, 3, 1), static_cast<std::uint16_t>(library.size() >> 4));
  const NeModule longerModule = ReadNeModule(longer);
  ASSERT_EQ(longerModule.verdict, ModuleVerdict::Sound);
  EXPECT_EQ(ReadNeGroupIcon(library, longerModule, 1).problem, "icon 1 runs past the end of the file.");
  const Bytes cut(library.begin(), library.end() - 16);
  EXPECT_EQ(ReadNeGroupIcon(cut, module, "FOLDER").problem, "the group's data runs past the end of the file.");
  EXPECT_EQ(ReadNeGroupIcon(library, module, "folder").problem, "the module holds no such group icon.");
}

}  // namespace
}  // namespace quenby::icons
