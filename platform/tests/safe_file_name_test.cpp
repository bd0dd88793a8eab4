#include "platform/core/safe_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace quenby {
namespace {

// What every name given must be, whatever went in.
void ExpectSafe(const std::string& name) {
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find_first_of("<>:\"/\\|?*"), std::string::npos) << name;
  EXPECT_EQ(name.find(".."), std::string::npos) << name;
  for (const char c : name) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << name;
  EXPECT_NE(name.back(), '.') << name;
  EXPECT_NE(name.back(), ' ') << name;
}

TEST(SafeFileNameTest, NamesFromFilesBecomePlainFileNames) {
  struct Case {
    std::string name;
    std::string stem;
  } cases[] = {
      {"..\\..\\..\\PWNED", "._._._PWNED"},
      {"../../PWNED2", "._._PWNED2"},
      {"A:B*C?<>|\"", "A_B_C_____"},
      {"C:\\Windows\\System32\\x", "C__Windows_System32_x"},
      {"\\\\?\\C:\\x", "____C__x"},
      {"\\\\server\\share", "__server_share"},
      {"MAINICON", "MAINICON"},
      {"101", "101"},
      {"图标 一", "图标 一"},
      {"a..b...c", "a.b.c"},
      // Devices, in every case and with what may follow them.
      {"CON", "_CON"},
      {"con", "_con"},
      {"CON.txt", "_CON.txt"},
      {"Prn", "_Prn"},
      {"AUX .log", "_AUX .log"},
      {"NUL ", "_NUL"},
      {"COM1", "_COM1"},
      {"lpt9.ico", "_lpt9.ico"},
      {"COM0", "_COM0"},
      {"COM\u00B9", "_COM\u00B9"},
      {"LPT\u00B3.x", "_LPT\u00B3.x"},
      {"CONIN$", "_CONIN$"},
      {"COM10", "COM10"},
      {"CONSOLE", "CONSOLE"},
      {"NULL", "NULL"},
      // What the system would drop or cannot store.
      {"name.", "name"},
      {"name . . ", "name"},
      {"   lead", "lead"},
      {".", "icon"},
      {"..", "icon"},
      {"...", "icon"},
      {"", "icon"},
      {"   ", "icon"},
      {" . ", "icon"},
      {std::string("a\tb\x01"
                   "c\x7F",
                   6),
       "a_b_c_"},
      {std::string("x\0y", 3), "x_y"},
      {"\xC2\x85"
       "next",
       "_next"},  // U+0085, a control character
      {"\xFF\xFE"
       "bad",
       "__bad"},                // no UTF-8
      {"\xC0\xAF", "__"},       // an overlong "/"
      {"\xED\xA0\x80", "___"},  // a surrogate
      {"\xE5\x9B", "__"},       // cut short
  };
  for (const Case& c : cases) {
    const std::string stem = SafeFileStem(c.name);
    EXPECT_EQ(stem, c.stem) << c.name;
    ExpectSafe(stem);
  }
  EXPECT_EQ(SafeFileStem("..", "picture"), "picture");
}

TEST(SafeFileNameTest, LongNamesAreCutAtACharacter) {
  EXPECT_EQ(SafeFileStem(std::string(300, 'a')), std::string(kMaxFileStem, 'a'));
  std::string chinese;
  for (int i = 0; i < 150; ++i) chinese += "图";
  const std::string cut = SafeFileStem(chinese);
  EXPECT_EQ(cut.size(), kMaxFileStem * 3);  // 100 characters of three bytes each
  EXPECT_EQ(cut.substr(0, 3), "图");
  // A cut that ends in dots or spaces loses them too.
  const std::string dotted = SafeFileStem(std::string(kMaxFileStem - 2, 'b') + " .xyz");
  EXPECT_EQ(dotted, std::string(kMaxFileStem - 2, 'b'));
  ExpectSafe(dotted);
  // A device name stays a device name's neighbour after the cut.
  EXPECT_EQ(SafeFileStem("CON." + std::string(200, 'c')).substr(0, 5), "_CON.");
}

TEST(SafeFileNameTest, NamesOfOneExportDifferIgnoringCase) {
  FileNamesInUse names;
  const std::string taken[] = {
      names.Take("MAINICON", ".ico"), names.Take("mainicon", ".ico"), names.Take("MainIcon", ".ico"),
      names.Take("A:B", ".ico"),      names.Take("A*B", ".ico"),      names.Take("CON", ".ico"),
      names.Take("con", ".ico"),      names.Take("", ".ico"),         names.Take("..", ".ico"),
      names.Take("x (2)", ".ico"),    names.Take("x", ".ico"),        names.Take("x", ".ico"),
  };
  const std::string expected[] = {
      "MAINICON.ico", "mainicon (2).ico", "MainIcon (3).ico", "A_B.ico",   "A_B (2).ico", "_CON.ico",
      "_con (2).ico", "icon.ico",         "icon (2).ico",     "x (2).ico", "x.ico",       "x (3).ico",
  };
  for (std::size_t i = 0; i < std::size(taken); ++i) {
    EXPECT_EQ(taken[i], expected[i]) << i;
    ExpectSafe(taken[i]);
  }
  // Another export starts afresh.
  EXPECT_EQ(FileNamesInUse().Take("mainicon", ".ico"), "mainicon.ico");
  // The fold given decides what counts as the same name.
  FileNamesInUse exact([](const std::string& name) { return name; });
  EXPECT_EQ(exact.Take("a", ".png"), "a.png");
  EXPECT_EQ(exact.Take("A", ".png"), "A.png");
}

}  // namespace
}  // namespace quenby
