#include "desktop/core/desktop_items.h"

#include <gtest/gtest.h>

namespace quenby::desktop {
namespace {

// The closing backslash belongs to the folder: relative parts such as "System32\mstask.dll" are
// appended directly.
const std::wstring kWindows = L"C:\\WINDOWS\\";
const std::wstring kCache = L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache";

// Each page shows eight rows, so the second page adds 8 to the position: 2 becomes 10 and 7
// becomes 15. A position outside 0 to 7 has no row on either page.
TEST(DesktopItemsTest, PositionsMapToRowsOfTheShownPage) {
  EXPECT_EQ(RowAt(0, DesktopPage::First), 0);
  EXPECT_EQ(RowAt(7, DesktopPage::First), 7);
  EXPECT_EQ(RowAt(2, DesktopPage::Second), 10);
  EXPECT_EQ(RowAt(7, DesktopPage::Second), 15);
  EXPECT_EQ(RowAt(-1, DesktopPage::First), std::nullopt);
  EXPECT_EQ(RowAt(8, DesktopPage::Second), std::nullopt);
}

TEST(DesktopItemsTest, ClassesAndValueNames) {
  // An empty value name means the key's default value. Rows 4 and 5 share a class and differ by
  // value name, while rows 7 and 15 share both. Row 15's module is a full path where the other
  // rows have a bare file name.
  struct Case {
    int row;
    const wchar_t* classId;
    const wchar_t* valueName;
    const wchar_t* module;
  } cases[] = {
      {0, L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"", L"explorer.exe"},
      {1, L"{208D2C60-3AEA-1069-A2D7-08002B30309D}", L"", L"shell32.dll"},
      {2, L"{450d8fba-ad25-11d0-98a8-0800361b1103}", L"", L"mydocs.dll"},
      {3, L"{85BBD920-42A0-1069-A2E4-08002B30309D}", L"", L"syncui.dll"},
      {4, L"{645FF040-5081-101B-9F08-00AA002F954E}", L"Empty", L"shell32.dll"},
      {5, L"{645FF040-5081-101B-9F08-00AA002F954E}", L"Full", L"shell32.dll"},
      {6, L"{871C5380-42A0-1069-A2EA-08002B30309D}", L"", L"shdoclc.dll"},
      {7, L"{992CFFA0-F557-101A-88EC-00DD010CCC48}", L"", L"netshell.dll"},
      {8, L"{21EC2020-3AEA-1069-A2DD-08002B30309D}", L"", L"shell32.dll"},
      {9, L"{2227A280-3AEA-1069-A2DE-08002B30309D}", L"", L"shell32.dll"},
      {10, L"{7BD29E00-76C1-11CF-9DD0-00A0C9034933}", L"", L"shdocvw.dll"},
      {11, L"{88C6C381-2E85-11D0-94DE-444553540000}", L"", L"occache.dll"},
      {12, L"{D6277990-4C6A-11CF-8D87-00AA0060F5BF}", L"", L"mstask.dll"},
      {13, L"{FF393560-C2A7-11CF-BFF4-444553540000}", L"", L"shdocvw.dll"},
      {14, L"{BDEADF00-C265-11d0-BCED-00A0C90AB50F}", L"", L"shdoclc.dll"},
      {15, L"{992CFFA0-F557-101A-88EC-00DD010CCC48}", L"", L"C:\\PROGRA~1\\COMMON~1\\MICROS~1\\WEBFOL~1\\msonsext.dll"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassId(c.row), c.classId) << c.row;
    EXPECT_EQ(ValueName(c.row), c.valueName) << c.row;
    EXPECT_EQ(Module(c.row), c.module) << c.row;
  }
  EXPECT_EQ(MachineKey(0), L"HKEY_CLASSES_ROOT\\CLSID\\{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\DefaultIcon");
  EXPECT_EQ(ClassKey(8), L"HKEY_CLASSES_ROOT\\CLSID\\{21EC2020-3AEA-1069-A2DD-08002B30309D}");
  EXPECT_EQ(UserKey(15),
            L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\CLSID\\"
            L"{992CFFA0-F557-101A-88EC-00DD010CCC48}\\DefaultIcon");
}

TEST(DesktopItemsTest, NameAndDescriptionSources) {
  using Kind = TextSource::Kind;
  const TextSource computer = NameSource(0);
  EXPECT_EQ(computer.kind, Kind::RegistryValue);
  EXPECT_EQ(computer.key, kCache);
  EXPECT_EQ(computer.valueName, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-9216");
  // Row 2 reads from a separate key whose name is the cache key with a 2 appended, not from a
  // value inside the cache key.
  EXPECT_EQ(NameSource(2).key, kCache + L"2");
  EXPECT_EQ(NameSource(8).key, ClassKey(8));
  EXPECT_EQ(NameSource(8).valueName, L"");
  // Row 15 takes its name from the class of row 14, not from its own, which it shares with row 7.
  EXPECT_EQ(NameSource(15).key, L"HKEY_CLASSES_ROOT\\CLSID\\{BDEADF00-C265-11d0-BCED-00A0C90AB50F}");

  EXPECT_EQ(DescriptionSource(1).valueName, NameSource(1).valueName);
  EXPECT_EQ(DescriptionSource(3).kind, Kind::FixedText);
  EXPECT_EQ(DescriptionSource(3).text, L"No description");
  // Nothing differs from a fixed text: there is no description to show, so drawing leaves the
  // caption as it is.
  EXPECT_EQ(DescriptionSource(12).kind, Kind::Nothing);
  EXPECT_EQ(DescriptionSource(13).kind, Kind::Nothing);
  EXPECT_EQ(DescriptionSource(14).key, MachineKey(14));
  EXPECT_EQ(DescriptionSource(14).valueName, L"InfoTip");
  // Row 15 reads InfoTip from the class key itself, whereas row 14 reads it from the DefaultIcon
  // key below that class.
  EXPECT_EQ(DescriptionSource(15).key, NameSource(15).key);
  EXPECT_EQ(DescriptionSource(15).valueName, L"InfoTip");
  EXPECT_EQ(DescriptionSource(6).valueName, L"@shdoclc.dll,-881");

  EXPECT_EQ(FallbackName(4), L"Recycle Bin (Empty)");
  EXPECT_EQ(FallbackName(5), L"Recycle Bin (Filled)");
  EXPECT_EQ(FallbackName(8), L"Control Panl");
  // Row 15 has no substitute, so callers must handle an empty result.
  EXPECT_EQ(FallbackName(15), std::nullopt);
}

TEST(DesktopItemsTest, EachValueOfAClassKeepsItsOwnRecordBeforeChange) {
  EXPECT_EQ(BeforeChangeKey(0),
            L"HKEY_CURRENT_USER\\Software\\Quenby\\Tessera\\Desktop icons before change\\"
            L"{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
  EXPECT_NE(BeforeChangeKey(4), BeforeChangeKey(5));  // the recycle bin's "Empty" and "Full"
  // The class id alone would give both recycle bin rows the same record, so the value name is
  // appended after a dot. ".Empty" is 6 characters long.
  EXPECT_EQ(BeforeChangeKey(4).substr(BeforeChangeKey(4).size() - 6), L".Empty");
  // Rows 7 and 15 address the same registry value, so they must share one record; two could
  // disagree about what was there before.
  EXPECT_EQ(BeforeChangeKey(7), BeforeChangeKey(15));  // one class, one value
}

TEST(DesktopItemsTest, DefaultStateIgnoresLetterCase) {
  // The cases also fix what counts besides letter case. Row 7 matches with or without ",0" and
  // follows the given folder, while another index on row 0 does not match. Row 12 matches only
  // under C:\WINDOWS, whatever folder is passed. Row 15 has no default, so even an empty value is
  // not one.
  struct Case {
    int row;
    const wchar_t* stored;
    const wchar_t* windows;
    bool isDefault;
  } cases[] = {
      {0, L"%SYSTEMROOT%\\EXPLORER.EXE,0", L"C:\\WINDOWS\\", true},
      {0, L"%systemroot%\\explorer.exe,1", L"C:\\WINDOWS\\", false},
      {0, L"No description", L"C:\\WINDOWS\\", false},
      {7, L"D:\\WINNT\\system32\\netshell.dll", L"D:\\WINNT\\", true},
      {7, L"c:\\windows\\SYSTEM32\\netshell.dll,0", L"C:\\WINDOWS\\", true},
      {8, L"D:\\WINNT\\System32\\shell32.dll,-137", L"D:\\WINNT\\", true},
      {12, L"C:\\WINDOWS\\System32\\mstask.dll,-100", L"D:\\WINNT\\", true},
      {12, L"D:\\WINNT\\System32\\mstask.dll,-100", L"D:\\WINNT\\", false},
      {6, L"%programfiles%\\internet explorer\\iexplore.exe,0", L"C:\\WINDOWS\\", false},
      {6, L"SHDOCLC.DLL,-190", L"C:\\WINDOWS\\", true},
      {15, L"", L"C:\\WINDOWS\\", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDefaultIconValue(c.row, c.stored, c.windows), c.isDefault) << c.stored;
}

}  // namespace
}  // namespace quenby::desktop
