#include "platform/win/config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/text.h"

namespace quenby {
namespace {

std::string Utf16Bytes(const std::wstring& text) {
  std::string bytes("\xFF\xFE", 2);
  for (const wchar_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes;
}

std::string BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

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
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), std::wstring(254, L'v'));
  // Cut between characters, the ones kept as they were even where the code page lacks them.
  WriteConfigValue(std::wstring(200, L'v') + L"🎨" + std::wstring(100, L'w'), L"openpath");
  const std::wstring cut = ReadConfigValue(kConfigSection, L"openpath");
  EXPECT_EQ(cut.substr(0, 202), std::wstring(200, L'v') + L"🎨");
  EXPECT_GE(cut.size(), 250u);
  EXPECT_LT(cut.size(), 256u);
}

TEST_F(ConfigTest, WriteAlwaysLandsInMainSectionAndCreatesTheFile) {
  WriteConfigValue(L"C:\\Icons", L"openpath");
  EXPECT_EQ(FileText().rfind(Utf16Bytes(L"[MAINCFG]"), 0), 0u);
  EXPECT_NE(FileText().find(Utf16Bytes(L"openpath=C:\\Icons").substr(2)), std::string::npos);
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), L"C:\\Icons");
  WriteConfigValue(L"D:\\", L"openpath");
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), L"D:\\");
}

// A folder name no code page holds whole.
const std::wstring kWorldFolder = L"C:\\Users\\图标 🎨\\Ελληνικά";

// The folder the settings go to when the program's own cannot be written; cleaned before and after.
class UserSettingsTest : public ConfigTest {
 protected:
  UserSettingsTest() { Clean(); }
  ~UserSettingsTest() override {
    Clean();
    SetFolderWritableCheck(nullptr);
  }
  static void Clean() {
    std::error_code ignored;
    std::filesystem::remove_all(UserSettingsFilePath(), ignored);
    std::filesystem::remove(UserSettingsFilePath().parent_path(), ignored);
    std::filesystem::remove(UserSettingsFilePath().parent_path().parent_path(), ignored);
  }
  static bool Unwritable(const std::filesystem::path&) { return false; }

  testing::ScriptedPrompts prompts_;
};

TEST_F(ConfigTest, AFolderIsWritableWhenAFileCanBeMadeThere) {
  EXPECT_TRUE(CanCreateFilesIn(folder_.Path()));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path())) << "the probe is gone";
  EXPECT_FALSE(CanCreateFilesIn(folder_ / "missing"));
  // Not even root makes a file under /sys, which Wine shows as Z:\sys.
  EXPECT_FALSE(CanCreateFilesIn(L"Z:\\sys\\kernel"));
}

// A portable copy keeps its settings beside the program, as UTF-16 from the first write on.
TEST_F(ConfigTest, AWritableProgramFolderKeepsTheSettingsAndAnyFolderName) {
  WriteFile("[MAINCFG]\r\nversion=5.0.0\r\n; the shipped comment\r\n");
  EXPECT_EQ(SettingsFilePath(), ConfigFilePath());
  WriteConfigValue(kWorldFolder, L"openpath");
  EXPECT_EQ(FileText().rfind(Utf16Bytes(L"[MAINCFG]\r\nversion=5.0.0\r\n; the shipped comment\r\n"), 0), 0u);
  EXPECT_NE(FileText().find(Utf16Bytes(L"openpath=" + kWorldFolder).substr(2)), std::string::npos);
  // As after a restart: nothing but the file holds the value.
  SetFolderWritableCheck(nullptr);
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), kWorldFolder);
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"version"), L"5.0.0");
  EXPECT_FALSE(std::filesystem::exists(UserSettingsFilePath()));
}

TEST_F(UserSettingsTest, AProgramFolderThatCannotBeWrittenSendsTheSettingsToTheUsersFile) {
  const std::string shipped = "[MAINCFG]\r\nversion=5.0.0\r\nopenpath=C:\\Shipped\r\ncollection0=\r\n";
  WriteFile(shipped);
  SetFolderWritableCheck(&Unwritable);
  const std::filesystem::path user = UserSettingsFilePath();
  EXPECT_EQ(user.filename(), L"config.ini");
  EXPECT_EQ(user.parent_path().filename(), L"Tessera");
  EXPECT_EQ(user.parent_path().parent_path().filename(), L"Quenby");
  EXPECT_EQ(SettingsFilePath(), user);

  // Until the user's file has a key, the shipped file's value counts, an empty one too.
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), L"C:\\Shipped");
  WriteConfigValue(kWorldFolder, L"openpath");
  EXPECT_EQ(FileText(), shipped) << "the shipped file is not touched";
  EXPECT_EQ(BytesOf(user), Utf16Bytes(L"[MAINCFG]\r\nopenpath=" + kWorldFolder + L"\r\n"));
  SetFolderWritableCheck(&Unwritable);  // as after a restart
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), kWorldFolder);
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"version"), L"5.0.0");
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"collection0"), L"");
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"website"), L"ERROR");
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(UserSettingsTest, AFailedWriteIsToldOnce) {
  SetFolderWritableCheck(&Unwritable);
  // A folder where the file should be: no write can succeed.
  std::filesystem::create_directories(UserSettingsFilePath());
  WriteConfigValue(L"C:\\one", L"openpath");
  WriteConfigValue(L"C:\\two", L"openpath");
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_NE(prompts_.messages[0].text.find(UserSettingsFilePath().wstring()), std::wstring::npos);
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Warning);
  EXPECT_EQ(ReadConfigValue(kConfigSection, L"openpath"), L"ERROR");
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
