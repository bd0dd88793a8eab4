#include "locker/core/folder_rules.h"

#include <gtest/gtest.h>

#include "locker/core/command_line.h"

namespace quenby::locker {
namespace {

// A std::string copy, so that the cases below can append it to a literal path with +.
const std::string kSuffix(kLockSuffix);

// The folders are chosen to overlap: a program folder lies below Program Files, another below the
// Windows folder, and one known folder sits on a different drive. The cases can thus tell the
// kinds of refusal apart.
SpecialFolders Machine() {
  SpecialFolders special;
  special.windowsFolder = "C:\\Windows";
  special.systemFolders = {"C:\\Program Files",
                           "C:\\Program Files (x86)",
                           "C:\\ProgramData",
                           "C:\\Users",
                           "C:\\Users\\bob",
                           "C:\\Users\\alice",
                           "C:\\Users\\bob\\Desktop",
                           "D:\\Redirected\\Documents",
                           "C:\\Users\\bob\\AppData\\Roaming"};
  special.programFolders = {"C:\\Program Files\\Osgood\\vaultkeep", "E:\\Tools\\Quenby", "C:\\Windows\\system32"};
  return special;
}

TEST(FolderRules, LockRefusesEverythingButAnOrdinaryFolder) {
  struct Case {
    const char* path;
    bool isDirectory;
    bool isReparsePoint;
    FolderRefusal refusal;
  };
  // Below the Windows folder everything tried is refused, but an ordinary folder below Program
  // Files or a user's profile is accepted. A parent is refused as well when a listed folder lies
  // inside it: "E:\Tools" because of "E:\Tools\Quenby". "C:\Program Files" holds a program folder
  // too, yet it is reported as a system folder.
  const Case cases[] = {
      {"C:\\Data", true, false, FolderRefusal::None},
      {"C:\\Users\\bob\\Projects", true, false, FolderRefusal::None},
      {"C:\\Program Files\\Other", true, false, FolderRefusal::None},
      {"C:\\Windowsy", true, false, FolderRefusal::None},  // a name that only begins like one
      {"C:\\Data\\run.bat", false, false, FolderRefusal::NotAFolder},
      {"\\\\.\\COM1", false, false, FolderRefusal::NotAFolder},
      {"C:\\Link", true, true, FolderRefusal::ReparsePoint},
      {"C:\\", true, false, FolderRefusal::DriveRoot},
      {"d:", true, false, FolderRefusal::DriveRoot},
      {"\\\\server\\share", true, false, FolderRefusal::DriveRoot},
      {"C:\\Windows", true, false, FolderRefusal::WindowsFolder},
      {"c:\\windows\\Temp\\x", true, false, FolderRefusal::WindowsFolder},
      {"C:\\Program Files", true, false, FolderRefusal::SystemFolder},
      {"C:\\PROGRAM FILES (X86)", true, false, FolderRefusal::SystemFolder},
      {"C:\\ProgramData", true, false, FolderRefusal::SystemFolder},
      {"C:\\Users", true, false, FolderRefusal::SystemFolder},
      {"C:\\Users\\alice", true, false, FolderRefusal::SystemFolder},
      {"C:\\Users\\bob\\Desktop", true, false, FolderRefusal::SystemFolder},
      {"D:\\Redirected", true, false, FolderRefusal::SystemFolder},  // holds a known folder
      {"C:\\Users\\bob\\AppData", true, false, FolderRefusal::SystemFolder},
      {"C:\\Program Files\\Osgood", true, false, FolderRefusal::ProgramFolder},
      {"E:\\Tools", true, false, FolderRefusal::ProgramFolder},
      {"E:\\Tools\\Quenby", true, false, FolderRefusal::ProgramFolder},
  };
  const SpecialFolders special = Machine();
  for (const Case& c : cases) {
    EXPECT_EQ(LockRefusal(c.path, c.isDirectory, c.isReparsePoint, special), c.refusal) << c.path;
  }
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Locking adds 39 characters: a name of 216 still fits in 255, one of 217 does
// not; nor does a whole path that would pass 259.
TEST(FolderRules, ALockedNameTooLongIsRefusedBeforeTheRename) {
  const SpecialFolders special = Machine();
  const std::string chinese = "\xE6\x95\xB0";    // one UTF-16 unit in three bytes
  const std::string emoji = "\xF0\x9F\x93\x81";  // two UTF-16 units in four bytes
  struct Case {
    std::string path;
    FolderRefusal refusal;
  };
  const Case cases[] = {
      {"C:\\" + std::string(216, 'a'), FolderRefusal::None},
      {"C:\\" + std::string(217, 'a'), FolderRefusal::LockedNameTooLong},
      {"C:\\d\\" + std::string(220, 'a'), FolderRefusal::LockedNameTooLong},
      {"C:\\" + Repeated(chinese, 216), FolderRefusal::None},
      {"C:\\" + Repeated(emoji, 109), FolderRefusal::LockedNameTooLong},
      // Short names, but a whole path that would pass 259 characters with the suffix.
      {"C:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b') + "\\" + std::string(15, 'c'),
       FolderRefusal::None},
      {"C:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b') + "\\" + std::string(16, 'c'),
       FolderRefusal::LockedNameTooLong},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LockRefusal(c.path, true, false, special), c.refusal) << c.path.size();
  }
  // What is not a folder is called so first.
  EXPECT_EQ(LockRefusal("C:\\d\\" + std::string(230, 'a'), false, false, special), FolderRefusal::NotAFolder);
  const std::string message =
      RefusalMessage(FolderRefusal::LockedNameTooLong, FolderAction::Lock, "C:\\d\\" + std::string(220, 'a'));
  EXPECT_NE(message.find("Its locked name would be too long."), std::string::npos);
  EXPECT_NE(message.find("at most 255 characters in a name"), std::string::npos);
  EXPECT_NE(message.find("Nothing was changed."), std::string::npos);
}

TEST(FolderRules, UnlockNeedsTheWholeSuffixAfterANameOfItsOwn) {
  struct Case {
    std::string path;
    bool isDirectory;
    FolderRefusal refusal;
    const char* unlocked;
  };
  // The suffix must be complete, with its full stop and exact letter case, and must follow a real
  // name, so a bare drive or root with the suffix is no locked folder. The "run.bat" row shows two
  // separate decisions: the text yields an unlocked name, but the path is still refused because it
  // is not a directory.
  const Case cases[] = {
      {"C:\\Data" + kSuffix, true, FolderRefusal::None, "C:\\Data"},
      {"D:\\v1.2\\my.data" + kSuffix, true, FolderRefusal::None, "D:\\v1.2\\my.data"},
      {"C:\\Report{21EC2020-3AEA-1069-A2DD-08002B30309D}", true, FolderRefusal::NotLockedName, nullptr},
      {"C:\\Data.{21ec2020-3aea-1069-a2dd-08002b30309d}", true, FolderRefusal::NotLockedName, nullptr},
      {"C:\\" + kSuffix, true, FolderRefusal::NotLockedName, nullptr},
      {"C:" + kSuffix, true, FolderRefusal::NotLockedName, nullptr},
      {"C:\\run.bat" + kSuffix, false, FolderRefusal::NotAFolder, "C:\\run.bat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnlockRefusal(c.path, c.isDirectory, false), c.refusal) << c.path;
    const auto unlocked = UnlockedFolderOf(c.path);
    EXPECT_EQ(unlocked.has_value(), c.unlocked != nullptr) << c.path;
    // Both sides are tested before use, so a mismatch is reported by the check above instead of
    // dereferencing nothing.
    if (unlocked && c.unlocked) {
      EXPECT_EQ(*unlocked, c.unlocked);
    }
  }
  EXPECT_EQ(UnlockRefusal("C:\\Data" + kSuffix, true, true), FolderRefusal::ReparsePoint);
}

TEST(FolderRules, LongPathsWrapAtBackslashesAndKeepEveryCharacter) {
  // 186 characters: 54 up to and including the second backslash, then 130 without any, then two
  // more. The first line can break at a backslash, but the long run has to be cut in the middle to
  // stay within 60.
  const std::string longPath = "C:\\" + std::string(50, 'a') + "\\" + std::string(130, 'b') + "\\c";
  const std::string wrapped = WrapPath(longPath, 60);
  std::string joined;
  std::size_t longest = 0, start = 0;
  // Joins the lines again without their breaks, so a lost or added character shows up as a
  // difference from longPath.
  for (std::size_t end; (end = wrapped.find('\n', start)) != std::string::npos; start = end + 1) {
    longest = std::max(longest, end - start);
    joined += wrapped.substr(start, end - start);
  }
  joined += wrapped.substr(start);
  EXPECT_EQ(joined, longPath);
  EXPECT_LE(longest, 60u);
  EXPECT_EQ(wrapped.substr(0, 54), "C:\\" + std::string(50, 'a') + "\\") << "broken after the backslash";
  EXPECT_EQ(WrapPath("C:\\short", 60), "C:\\short");
  // Two UTF-8 characters of three bytes each start at offsets 3 and 6. A plain cut after 7 bytes
  // would fall right behind the lead byte of the second one, which is the pattern searched for
  // below.
  const std::string chinese = std::string("C:\\") + "\xE6\x95\xB0\xE6\x8D\xAE" + std::string(70, 'x');
  for (std::size_t width : {5u, 6u, 7u}) {
    const std::string cut = WrapPath(chinese, width);
    EXPECT_EQ(cut.find("\xE6\n"), std::string::npos) << "no character is split, width " << width;
  }
}

TEST(FolderRules, MessagesNameThePathAndSayNothingChanged) {
  const std::string message = RefusalMessage(FolderRefusal::DriveRoot, FolderAction::Lock, "C:\\");
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(message.rfind("This cannot be locked:\nC:\\\n\n", 0), 0u);
  EXPECT_NE(message.find("Nothing was changed."), std::string::npos);
  EXPECT_NE(RefusalMessage(FolderRefusal::NotLockedName, FolderAction::Unlock, "x").find("cannot be unlocked"),
            std::string::npos);
  EXPECT_EQ(RefusalMessage(FolderRefusal::None, FolderAction::Lock, "x"), "");
}

}  // namespace
}  // namespace quenby::locker
