#include "locker/core/command_line.h"
#include "locker/core/folder_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace quenby::locker {
namespace {

// Full stops in the parent folder and in the name show that only the suffix marks a folder as
// locked.
const std::string kLocked = "C:\\v1.2\\Data.x" + std::string(kLockSuffix);

TEST(FolderArgTest, DropsFirstAndLastCharacter) {
  EXPECT_EQ(folderarg("\"C:\\Data\""), "C:\\Data");
  EXPECT_EQ(folderarg("C:\\Data"), ":\\Dat");  // an unquoted path loses both ends
  EXPECT_EQ(folderarg("abc"), "b");
  // Two characters or fewer leave nothing between the ends, so the result is empty.
  EXPECT_EQ(folderarg("ab"), "");
  EXPECT_EQ(folderarg("a"), "");
  EXPECT_EQ(folderarg(""), "");
}

TEST(ArgumentsOfTest, SkipsTheProgramToken) {
  EXPECT_EQ(ArgumentsOf("\"C:\\Program Files\\x\\protect.exe\" \"C:\\My Data\""), "\"C:\\My Data\"");
  EXPECT_EQ(ArgumentsOf("Cloister.exe   setpass"), "setpass");
  EXPECT_EQ(ArgumentsOf("\"C:\\a b\\Cloister.exe\""), "");
  EXPECT_EQ(ArgumentsOf("Cloister.exe"), "");
}

TEST(LockPathTest, SuffixIsAddedAndRemovedWithFullStopsKept) {
  const std::string folder = "D:\\v1.2\\my.data.2024";
  const std::string locked = LockedPath(folder);
  EXPECT_EQ(locked, folder + ".{21EC2020-3AEA-1069-A2DD-08002B30309D}");
  EXPECT_TRUE(IsLockedPath(locked));
  EXPECT_EQ(UnlockedFolderOf(locked), folder);
  // Only the exact letter case names a locked folder.
  EXPECT_FALSE(IsLockedPath(folder + ".{21ec2020-3aea-1069-a2dd-08002b30309d}"));
  EXPECT_EQ(UnlockedFolderOf(folder), std::nullopt);
}

// One row: the arguments without the program token, whether another instance runs, whether a
// password file exists, and the expected mode.
struct GrammarCase {
  const char* commandLine;
  bool another;
  bool installed;
  StartMode expected;
};

class GrammarTest : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarTest, FirstMatchingTestDecides) {
  const GrammarCase& c = GetParam();
  StartFacts facts;
  facts.anotherInstance = c.another;
  facts.passwordFileExists = c.installed;
  EXPECT_EQ(ChooseStartMode(c.commandLine, folderarg(c.commandLine), facts), c.expected) << c.commandLine;
}

// A folder named by its short 8.3 name is told by the long form the caller found.
TEST(StartModeTest, TheResolvedFolderDecidesNotTheTypedOne) {
  const StartFacts facts;
  const std::string shortLocked = "\"C:\\data\\QUAR~2M1.{21\"";
  EXPECT_EQ(ChooseStartMode(shortLocked, "C:\\data\\Quarterly Reports 2024" + std::string(kLockSuffix), facts),
            StartMode::Unlock);
  EXPECT_EQ(ChooseStartMode(shortLocked, folderarg(shortLocked), facts), StartMode::Lock);
  EXPECT_EQ(ChooseStartMode("setpass", "etpas", facts), StartMode::ChangePassword);
}

// Kept as a named string because the table row stores only the pointer from c_str(), which must
// stay valid while the tests run.
const std::string kLockedLine = "\"" + kLocked + "\"";

// With another instance running, the word commands and an empty line end the program, while a
// quoted path still leads to Lock or Unlock. Without one, an empty line gives Help or Install,
// depending on the password file.
INSTANTIATE_TEST_SUITE_P(
    Table, GrammarTest,
    ::testing::Values(
        GrammarCase{"about", false, true, StartMode::End}, GrammarCase{"About", false, false, StartMode::End},
        GrammarCase{"ABOUT", true, true, StartMode::End},
        GrammarCase{"setpass", false, true, StartMode::ChangePassword},
        GrammarCase{"SetPass", true, true, StartMode::End}, GrammarCase{"Uninstall", false, true, StartMode::Uninstall},
        GrammarCase{"uninstall", true, true, StartMode::End},
        GrammarCase{kLockedLine.c_str(), true, true, StartMode::Unlock},
        GrammarCase{"\"C:\\Data\"", true, true, StartMode::Lock},
        GrammarCase{"\"C:\\notes.txt\"", false, true, StartMode::Lock},
        // Lower-case identifier: not locked, so it is a folder to lock.
        GrammarCase{"\"C:\\x.{21ec2020-3aea-1069-a2dd-08002b30309d}\"", false, true, StartMode::Lock},
        // Nothing of that name: the lock step refuses it with a message.
        GrammarCase{"\"C:\\Missing\"", false, true, StartMode::Lock},
        GrammarCase{"\"C:\\Missing\"", false, false, StartMode::Lock},
        // One or two characters: no folder, handled like a start without arguments.
        GrammarCase{"ab", false, true, StartMode::Help}, GrammarCase{"x", false, false, StartMode::Install},
        GrammarCase{"", false, true, StartMode::Help}, GrammarCase{"", false, false, StartMode::Install},
        GrammarCase{"", true, true, StartMode::End}, GrammarCase{"", true, false, StartMode::End}));

}  // namespace
}  // namespace quenby::locker
