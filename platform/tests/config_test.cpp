/*
 * Tests the config.ini functions against real files. The fixture makes a fresh temporary folder
 * the program folder for each test, so reads and writes land in a config.ini there. Its own
 * helpers access that file directly, to plant content and to see what was really written.
 */
#include "platform/win/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"

namespace quenby {
namespace {

class ConfigTest : public ::testing::Test {
 protected:
  // Binary mode keeps each \r\n as given. The temporary stream closes at the end of the statement,
  // so the content is on disk before the next read.
  void WriteFile(const std::string& content) { std::ofstream(folder_ / "config.ini", std::ios::binary) << content; }
  std::string FileText() {
    std::ifstream in(folder_ / "config.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Must stay declared before useFolder_, which is built from its path; in reverse order, the
  // override ends before the folder is deleted.
  testing::TempFolder folder_;
  testing::ProgramFolderOverride useFolder_{folder_.Path()};
};

TEST_F(ConfigTest, MissingFileOrKeyReadsAsError) {
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"version"), L"ERROR");
  WriteFile("[MAINCFG]\r\nversion=5.0.0\r\n");
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"version"), L"5.0.0");
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), L"ERROR");
  EXPECT_EQ(ReadConfigValue(L"OTHER", L"version"), L"ERROR");
}

TEST_F(ConfigTest, LongValueReadsBackAsItsFirst254Bytes) {
  const std::string value(300, 'v');
  WriteFile("[MAINCFG]\r\nopenpath=" + value + "\r\n");
  // Of the 300 characters written, 254 come back: a long value is cut, not rejected.
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), std::wstring(254, L'v'));
}

TEST_F(ConfigTest, WriteAlwaysLandsInMainSectionAndCreatesTheFile) {
  // The value comes first and the key second.
  WriteConfigValue(L"C:\\Icons", L"openpath");
  EXPECT_NE(FileText().find("[MAINCFG]"), std::string::npos);
  EXPECT_NE(FileText().find("openpath=C:\\Icons"), std::string::npos);
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), L"C:\\Icons");
  WriteConfigValue(L"D:\\", L"openpath");
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), L"D:\\");
}

TEST_F(ConfigTest, FileAtADriveRootHasNoDoubledBackslash) {
  // Overrides the fixture's own override until the test ends. Only the path is built, so nothing
  // is written to the drive root.
  testing::ProgramFolderOverride root(L"C:\\");
  EXPECT_EQ(ConfigFilePath().wstring(), L"C:\\config.ini");
}

TEST_F(ConfigTest, OnlyWebAddressesAreTakenAsWebAddresses) {
  struct Case {
    const char* stored;
    bool accepted;
  } cases[] = {
      {"https://www.example.com/quenby/", true},
      {"HTTP://example.com/update.html", true},
      {"C:\\Windows\\System32\\calc.exe", false},  // the shell would run it
      {"file:///C:/Windows/notepad.exe", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    WriteFile(std::string("[MAINCFG]\r\nwebsite=") + c.stored + "\r\n");
    EXPECT_EQ(ReadWebAddress(kWebSiteKey).has_value(), c.accepted) << c.stored;
  }
  std::filesystem::remove(folder_ / "config.ini");
  EXPECT_FALSE(ReadWebAddress(kWebSiteKey).has_value());  // "ERROR" is no address
}

}  // namespace
}  // namespace quenby
