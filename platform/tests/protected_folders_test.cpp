/*
 * Checks how an upper-case path is classed against a given set of system folders: as a root, the
 * Windows folder, a system folder or none. The folders are passed in, so the result does not
 * depend on the machine.
 */
#include "platform/core/protected_folders.h"

#include <gtest/gtest.h>

namespace quenby {
namespace {

// Folded as the Win32 side folds them: upper case.
const SystemFolders kMachine{"C:\\WINDOWS", {"C:\\PROGRAM FILES", "C:\\USERS\\BOB", "C:\\USERS\\BOB\\DESKTOP"}};

TEST(ProtectedFoldersTest, RootsTheWindowsFolderAndWhatHoldsASystemFolder) {
  // C:\WINDOWSY begins with the letters of C:\WINDOWS but is another folder, so a match has to end
  // at a separator.
  struct Case {
    const char* path;
    ProtectedFolder kind;
  } cases[] = {
      {"C:\\", ProtectedFolder::DriveRoot},
      {"D:", ProtectedFolder::DriveRoot},
      {"\\\\SERVER\\SHARE", ProtectedFolder::DriveRoot},
      {"C:\\WINDOWS", ProtectedFolder::WindowsFolder},
      {"C:\\WINDOWS\\SYSTEM32", ProtectedFolder::WindowsFolder},  // inside
      {"C:\\PROGRAM FILES", ProtectedFolder::SystemFolder},
      {"C:\\USERS", ProtectedFolder::SystemFolder},  // above
      {"C:\\USERS\\BOB\\DESKTOP", ProtectedFolder::SystemFolder},
      {"C:\\USERS\\BOB\\DESKTOP\\PHOTOS", ProtectedFolder::None},  // inside a user's folder
      {"C:\\PROGRAM FILES\\TOOL", ProtectedFolder::None},
      {"C:\\WINDOWSY", ProtectedFolder::None},
      {"\\\\SERVER\\SHARE\\DATA", ProtectedFolder::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ProtectedFolderOf(c.path, kMachine), c.kind) << c.path;
  // Unset folders are empty text and must not count as the beginning of every path.
  EXPECT_EQ(ProtectedFolderOf("C:\\DATA", SystemFolders{}), ProtectedFolder::None);
}

}  // namespace
}  // namespace quenby
