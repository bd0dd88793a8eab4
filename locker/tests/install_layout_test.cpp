#include "locker/core/install_layout.h"

#include <gtest/gtest.h>

namespace quenby::locker {
namespace {

TEST(JoinPathTest, AddsOneBackslash) {
  EXPECT_EQ(joinpath("C:\\Windows\\system32\\", "pfolder.uni"), "C:\\Windows\\system32\\pfolder.uni");
  EXPECT_EQ(joinpath("C:\\Program Files", "Osgood"), "C:\\Program Files\\Osgood");
  // An empty folder does not end with a backslash, so it gets one like any other.
  EXPECT_EQ(joinpath("", "x"), "\\x");
}

TEST(KeyPathTest, RefusesOuterAndDoubledBackslashes) {
  EXPECT_TRUE(isvalidkeypath("software\\microsoft"));
  EXPECT_TRUE(isvalidkeypath("osgood_protected_file"));
  EXPECT_FALSE(isvalidkeypath("\\software"));
  EXPECT_FALSE(isvalidkeypath("software\\"));
  EXPECT_FALSE(isvalidkeypath("software\\\\microsoft"));
}

// The system directory ends with a backslash and the other two do not, so the layout has to handle
// both.
const MachinePlaces kPlaces{"C:\\windows\\system32\\", "C:\\Program Files", "C:\\users\\me\\Start Menu\\Programs"};

TEST(InstallLayoutTest, FilesAndShortcuts) {
  const InstallLayout l = MakeInstallLayout(kPlaces);
  EXPECT_EQ(l.passwordFile, "C:\\windows\\system32\\pfolder.uni");
  EXPECT_EQ(l.installedProgram, "C:\\Program Files\\Osgood\\vaultkeep\\protect.exe");
  EXPECT_EQ(l.uninstallerCopy, "C:\\windows\\system32\\Osgood's Vaultkeep_uninstall.exe");
  const std::string menu = "C:\\users\\me\\Start Menu\\Programs\\Osgood's Vaultkeep";
  EXPECT_EQ(l.startMenuFolder, menu);
  ASSERT_EQ(l.shortcuts.size(), 4u);
  EXPECT_EQ(l.shortcuts[0].linkFile, menu + "\\Change Password.lnk");
  EXPECT_EQ(l.shortcuts[0].arguments, "setpass");
  EXPECT_EQ(l.shortcuts[1].arguments, "About");
  EXPECT_EQ(l.shortcuts[2].linkFile, menu + "\\Help.lnk");
  EXPECT_EQ(l.shortcuts[2].arguments, "");
  EXPECT_EQ(l.shortcuts[3].target, l.uninstallerCopy);
  EXPECT_EQ(l.shortcuts[3].arguments, "Uninstall");
  EXPECT_EQ(UninstallCommand(l), "\"C:\\windows\\system32\\Osgood's Vaultkeep_uninstall.exe\" uninstall");
}

TEST(InstallLayoutTest, UninstallEntryNamesIconVersionAndPublisher) {
  const InstallLayout l = MakeInstallLayout(kPlaces);
  const auto values = UninstallEntryValues(l, "5.0.0");
  const RegistryTextValue expected[] = {
      {"Displayname", "Osgood's Vaultkeep"},
      {"Uninstallstring", UninstallCommand(l)},
      {"DisplayIcon", "C:\\Program Files\\Osgood\\vaultkeep\\protect.exe,0"},
      {"DisplayVersion", "5.0.0"},
      {"Publisher", "Quenby"},
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i].name, expected[i].name);
    EXPECT_EQ(values[i].value, expected[i].value) << expected[i].name;
  }
  EXPECT_EQ(l.vendorFolder, "C:\\Program Files\\Osgood");
}

TEST(InstallLayoutTest, ShellKeysInOrder) {
  const InstallLayout l = MakeInstallLayout(kPlaces);
  // The running program differs from the installed one on purpose: its path may appear only as the
  // icon, while both commands must name the installed copy.
  const auto keys = ShellKeys(l, "Z:\\dist\\Cloister.exe");
  const std::string command = "\"C:\\Program Files\\Osgood\\vaultkeep\\protect.exe\" \"%1\"";
  const ShellKey expected[] = {
      {"clsid\\{21EC2020-3AEA-1069-A2DD-08002B30309D}\\progid", "osgood_protected_file"},
      {"osgood_protected_file", "Protected Folder"},
      {"osgood_protected_file\\DefaultIcon", "Z:\\dist\\Cloister.exe"},
      {"osgood_protected_file\\shell", "Unlock"},
      {"osgood_protected_file\\shell\\unlock\\command", command},
      {"directory\\shell\\Lock Folder\\command", command},
  };
  // Compared by position, because the order of writing is part of what is promised.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].keyPath, expected[i].keyPath);
    EXPECT_EQ(keys[i].defaultValue, expected[i].defaultValue);
    EXPECT_TRUE(isvalidkeypath(keys[i].keyPath));
  }
  const auto removed = ShellKeysToRemove();
  // Only the progid key goes, not the identifier key above it. The second removal covers four of
  // the written keys with one subtree, and the third starts one level above the written command
  // key, so no empty menu entry stays behind.
  EXPECT_EQ(removed[0], expected[0].keyPath);
  EXPECT_EQ(removed[1], "osgood_protected_file");
  EXPECT_EQ(removed[2], "directory\\shell\\Lock Folder");
}

}  // namespace
}  // namespace quenby::locker
