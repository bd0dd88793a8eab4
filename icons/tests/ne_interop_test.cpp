// Our NE modules as icoutils' wrestool reads them: the same group icons in the
// same order, and every group's .ico file as `wrestool -x -t14` extracts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "icons/core/ne_module.h"
#include "icons/tests/ico_bytes.h"
#include "icons/tests/ne_bytes.h"
#include "platform/testing/command_output.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;
using testing::CommandOutput;
using testing::NeKeyText;
using testing::Quoted;

std::filesystem::path NeModulePath(const std::string& name) {
  return quenby::testing::BinaryPath("icons/tests/data/ne/" + name);
}

// Our two NE modules, and the old module with its version resource's type
// entry made a second group-icon entry, written into `folder`.
std::vector<std::filesystem::path> Modules(const quenby::testing::TempFolder& folder) {
  Bytes split = testing::ReadFile(NeModulePath("old_module.dll"));
  WriteU16(split.data() + testing::NeTypeEntryOffset(split, 16), 0x8000 | kGroupIconResourceType);
  testing::WriteFile(folder / "split_groups.dll", split);
  return {NeModulePath("library.icl"), NeModulePath("old_module.dll"), folder / "split_groups.dll"};
}

std::vector<std::string> WrestoolGroups(const std::filesystem::path& module) {
  const Bytes listing = CommandOutput("wrestool -l -t14 " + Quoted(module));
  const std::string text(listing.begin(), listing.end());
  static const std::regex kName("--name=(?:'([^']*)'|(\\S+))");
  std::vector<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), kName), end; it != end; ++it) {
    names.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  return names;
}

TEST(NeInteropTest, GroupsAreListedAsWrestoolListsThem) {
  quenby::testing::TempFolder folder;
  for (const auto& path : Modules(folder)) {
    SCOPED_TRACE(path.filename().string());
    const NeModule module = ReadNeModule(testing::ReadFile(path));
    std::vector<std::string> ours;
    for (const NeResourceKey& group : NeGroupIconNames(module)) ours.push_back(NeKeyText(group));
    EXPECT_EQ(ours, WrestoolGroups(path));
    EXPECT_FALSE(ours.empty());
  }
}

// wrestool writes a file as long as the group's resource plus, for each
// image, the longer of its icon resource and the group's length for it, all
// after the .ico's header and entries; it fills only the .ico's bytes and
// leaves the rest as it found the memory. Ours must be exactly its filled
// bytes, and the rest exactly that long. A group we refuse it extracts not.
TEST(NeInteropTest, EveryGroupIsTheIcoFileWrestoolExtracts) {
  quenby::testing::TempFolder folder;
  quenby::testing::TempFolder extracted;
  int read = 0;
  for (const auto& path : Modules(folder)) {
    SCOPED_TRACE(path.filename().string());
    const Bytes file = testing::ReadFile(path);
    const NeModule module = ReadNeModule(file);
    CommandOutput("wrestool -x -t14 -o " + Quoted(extracted.Path()) + " " + Quoted(path));
    for (const NeResourceKey& key : NeGroupIconNames(module)) {
      SCOPED_TRACE(NeKeyText(key));
      const auto theirPath = extracted / (path.filename().string() + "_14_" + NeKeyText(key) + ".ico");
      const GroupIcon group = ReadNeGroupIcon(file, module, key);
      if (!group.problem.empty()) {
        EXPECT_FALSE(std::filesystem::exists(theirPath)) << group.problem;
        continue;
      }
      ++read;
      const Bytes ours = IcoFileBytes(group);
      const Bytes theirs = testing::ReadFile(theirPath);
      ASSERT_GE(theirs.size(), ours.size());
      EXPECT_EQ(Bytes(theirs.begin(), theirs.begin() + static_cast<std::ptrdiff_t>(ours.size())), ours);

      const NeResource* groupResource = FindNeResource(module, kGroupIconResourceType, key);
      std::uint64_t unfilled = groupResource->dataLength;
      for (std::size_t i = 0; i < group.entries.size(); ++i) {
        const std::uint16_t id = ReadU16(file.data() + groupResource->dataOffset + 6 + 14 * i + 12);
        const std::uint64_t iconLength = FindNeResource(module, kIconResourceType, NeResourceKey(id))->dataLength;
        unfilled += std::max<std::uint64_t>(iconLength, group.entries[i].dwBytesInRes) - group.entries[i].dwBytesInRes;
      }
      EXPECT_EQ(theirs.size() - ours.size(), unfilled);
    }
  }
  EXPECT_EQ(read, 7);  // all but the version resource filed as a group
}

// A module cut inside its resource data: wrestool extracts no group of it,
// and we refuse the whole module.
TEST(NeInteropTest, ACutModuleGivesNoGroupsEither) {
  quenby::testing::TempFolder folder;
  const auto path = NeModulePath("cut_short.icl");
  CommandOutput("wrestool -x -t14 -o " + Quoted(folder.Path()) + " " + Quoted(path));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  EXPECT_EQ(ReadNeModule(testing::ReadFile(path)).verdict, ModuleVerdict::Damaged);
}

}  // namespace
}  // namespace quenby::icons
