// The desktop items on the real registry of the test prefix: every key the
// tests touch is copied first and put back afterwards.
#include "desktop/win/desktop_item_icons.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "desktop/tests/desktop_item_testing.h"
#include "desktop/tests/registry_backup.h"
#include "desktop/win/registry_values.h"
#include "desktop/win/shell_change.h"
#include "platform/win/text.h"
#include "platform/testing/test_paths.h"
#include "platform/win/handles.h"
#include "platform/win/program_folder.h"

namespace quenby::desktop {
namespace {

using testing::ExportDesktopItemKeys;
using testing::PixelOf;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 32 x 32 icon of one opaque colour.
void WriteSolidIcon(const std::filesystem::path& path, COLORREF colour) {
  // The file holds a 6-byte header, one 16-byte directory entry and then the image. With a side of
  // 32 the colours take 32 * 32 * 4 = 4096 bytes. A mask row is 32 bits, already a multiple of
  // four bytes, so the mask takes 4 * 32 = 128. With the 40-byte bitmap header the image comes to
  // 4264 bytes.
  constexpr std::uint32_t kSide = 32;
  constexpr std::uint32_t kPixels = kSide * kSide * 4;
  constexpr std::uint32_t kMask = kSide * 4;
  constexpr std::uint32_t kImage = 40 + kPixels + kMask;
  std::vector<std::uint8_t> bytes;
  // Icon files are little-endian, so the low byte goes first; put32 builds on this by writing the
  // low half before the high one.
  const auto put16 = [&](std::uint32_t v) { bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  const auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  put16(0), put16(1), put16(1);  // header: one icon image
  // The directory entry gives width, height, no palette, one plane, 32 bits per pixel, the image
  // size and its offset. The offset 22 is the 6-byte header plus this 16-byte entry.
  bytes.insert(bytes.end(), {kSide, kSide, 0, 0}), put16(1), put16(32), put32(kImage), put32(22);
  // The height is doubled to 64 because an icon's bitmap header counts the colour rows and the
  // mask rows together.
  put32(40), put32(kSide), put32(kSide * 2), put16(1), put16(32);  // BITMAPINFOHEADER
  // These six zeros fill the rest of the header: 16 bytes are written above, and 6 * 4 = 24 more
  // make the 40 it declares.
  for (int i = 0; i < 6; ++i) put32(0);
  for (std::uint32_t i = 0; i < kSide * kSide; ++i) {
    // Pixels are stored blue, green, red, alpha, the reverse of the order in RGB(). Alpha 255
    // makes each one opaque.
    bytes.insert(bytes.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour), 255});
  }
  // A zero mask bit means the colour pixel is shown, so the mask agrees with the opaque alpha.
  bytes.insert(bytes.end(), kMask, 0);
  // Binary mode keeps bytes equal to a line feed from being expanded. The stream is a temporary,
  // so the file is closed when this statement ends and can be loaded at once.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Text beyond 511 characters would be cut off. The zeroed buffer yields an empty string if the
// call fails.
std::wstring TextOf(HWND control) {
  wchar_t text[512] = {};
  GetWindowTextW(control, text, 512);
  return text;
}

// The path is relative to HKEY_CLASSES_ROOT, for Win32 calls that take the root as a separate
// handle. MachineKey, by contrast, returns a path that starts with the root's name.
std::wstring HkcrClassKey(int row) { return L"CLSID\\" + ClassId(row); }

// Gives each test its own program folder with solid-coloured state pictures, sixteen rows of
// hidden controls to draw into, and a list of the shell notifications sent. Program folder and
// observer are shared by the whole process, so the previous ones are kept and put back.
class DesktopItemIconsTest : public ::testing::Test {
 protected:
  DesktopItemIconsTest() {
    previousFolder_ = SetProgramFolder(folder_.Path());
    // windows.ico is the picture for a row showing its default icon and user.ico the one for a
    // changed row. A red state pixel therefore means default and a blue one means changed.
    WriteSolidIcon(folder_ / "windows.ico", kRed);
    WriteSolidIcon(folder_ / "user.ico", kBlue);
    WriteSolidIcon(folder_ / "red.ico", kRed);

    host_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
    for (DesktopItemControls& row : rows_) {
      row.icon = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 33, 33, host_, nullptr, nullptr, nullptr);
      // Titles and captions start as a single dot, so a test can tell a control that was left
      // alone from one that was given a text.
      row.title = CreateWindowExW(0, L"STATIC", L".", WS_CHILD, 0, 0, 200, 16, host_, nullptr, nullptr, nullptr);
      row.caption = CreateWindowExW(0, L"STATIC", L".", WS_CHILD, 0, 0, 200, 16, host_, nullptr, nullptr, nullptr);
      row.state = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 17, 17, host_, nullptr, nullptr, nullptr);
    }
    previousObserver_ = ObserveShellChanges([this](const ShellChange& change) { changes_.push_back(change); });
  }
  ~DesktopItemIconsTest() override {
    // The observer captures this fixture, so it is replaced before the members it writes to are
    // destroyed. Destroying the host window also destroys the row controls, which are its
    // children.
    ObserveShellChanges(previousObserver_);
    DestroyWindow(host_);
    SetProgramFolder(previousFolder_);
  }

  static std::wstring Machine(int row) { return ReadRegistryText(MachineKey(row), ValueName(row)); }
  // An absent value or key reads as the text "No description", so that expectation in the tests
  // means nothing is stored there.
  static std::wstring User(int row) { return ReadRegistryText(UserKey(row), ValueName(row)); }
  static void SetMachine(int row, const std::wstring& value) {
    WriteRegistryText(MachineKey(row), ValueName(row), value);
  }

  // Declared first, so the keys are copied before any other member or the constructor body runs,
  // and this member is destroyed last.
  testing::RegistryBackups backups_ = testing::StartFromPlainDesktopItems();
  quenby::testing::TempFolder folder_;
  std::filesystem::path previousFolder_;
  HWND host_ = nullptr;
  DesktopItemRows rows_{};
  std::vector<ShellChange> changes_;
  ShellChangeObserver previousObserver_;
};

TEST_F(DesktopItemIconsTest, ApplyWritesBothKeysOfTheRowOnTheShownPage) {
  SetMachine(2, L"two");
  SetMachine(10, L"ten");
  // Position 2 on the second page is row 8 + 2 = 10. Row 2, at the same position on the first
  // page, must keep its value and get no override.
  ApplyDesktopItemIcon(2, L"C:\\Icons\\a.ico,0", DesktopPage::Second);
  EXPECT_EQ(Machine(10), L"C:\\Icons\\a.ico,0");
  EXPECT_EQ(User(10), L"C:\\Icons\\a.ico,0");
  EXPECT_EQ(Machine(2), L"two");
  EXPECT_EQ(User(2), L"No description");
  // One change sends two notifications in this order: an update naming the item as "::" plus its
  // class id, then a general association change.
  ASSERT_EQ(changes_.size(), 2u);
  EXPECT_EQ(changes_[0].event, SHCNE_UPDATEITEM);
  EXPECT_EQ(changes_[0].item, L"::" + ClassId(10));
  EXPECT_EQ(changes_[1].event, SHCNE_ASSOCCHANGED);

  ApplyDesktopItemIcon(2, L"C:\\Icons\\a.ico,0", DesktopPage::First);
  EXPECT_EQ(Machine(2), L"C:\\Icons\\a.ico,0");
  EXPECT_EQ(User(2), L"C:\\Icons\\a.ico,0");

  changes_.clear();
  // Positions run from 0 to 7 on either page. Those just outside, 8 and -1, must do nothing, not
  // even notify the shell.
  ApplyDesktopItemIcon(8, L"C:\\x.ico,0", DesktopPage::First);
  ApplyDesktopItemIcon(-1, L"C:\\x.ico,0", DesktopPage::Second);
  EXPECT_TRUE(changes_.empty());
}

// Rows 4 and 5 share one class and so one key; only the value names "Empty" and "Full" separate
// them. Each write must leave the other row's value alone, in the machine key and in the override.
TEST_F(DesktopItemIconsTest, RecycleBinRowsWriteTheirOwnValueOnly) {
  SetMachine(4, L"empty before");
  SetMachine(5, L"full before");
  ApplyDesktopItemIcon(4, L"C:\\e.ico,1", DesktopPage::First);
  EXPECT_EQ(ReadRegistryText(MachineKey(4), L"Empty"), L"C:\\e.ico,1");
  EXPECT_EQ(ReadRegistryText(MachineKey(4), L"Full"), L"full before");
  EXPECT_EQ(ReadRegistryText(UserKey(4), L"Empty"), L"C:\\e.ico,1");
  EXPECT_EQ(ReadRegistryText(UserKey(4), L"Full"), L"No description");
  ApplyDesktopItemIcon(5, L"C:\\f.ico,2", DesktopPage::First);
  EXPECT_EQ(ReadRegistryText(MachineKey(5), L"Full"), L"C:\\f.ico,2");
  EXPECT_EQ(ReadRegistryText(MachineKey(5), L"Empty"), L"C:\\e.ico,1");
}

TEST_F(DesktopItemIconsTest, AMissingMachineKeyIsNotCreated) {
  // Without its DefaultIcon key the class has no place for a machine value. Applying must skip
  // that half and still write the per-user override.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (HkcrClassKey(3) + L"\\DefaultIcon").c_str());
  ApplyDesktopItemIcon(3, L"C:\\p.ico,0", DesktopPage::First);
  EXPECT_EQ(Machine(3), L"No description");
  EXPECT_EQ(User(3), L"C:\\p.ico,0");
}

TEST_F(DesktopItemIconsTest, StateImagesFollowWhatTheUserSees) {
  // The Windows folder is passed in, so the result does not depend on where the test machine has
  // Windows installed. It ends with a backslash.
  const std::wstring windows = L"C:\\WINDOWS\\";
  SetMachine(0, L"%SYSTEMROOT%\\EXPLORER.EXE,0");          // default, in capitals
  SetMachine(1, L"C:\\x.ico,0");                           // changed
  SetMachine(2, L"%systemroot%\\system32\\mydocs.dll,0");  // default in the machine key ...
  CreateRegistryKey(UserKey(2));
  WriteRegistryText(UserKey(2), L"", L"C:\\mine.ico,1");  // ... but overridden for this user
  SetMachine(7, L"D:\\WINNT\\system32\\netshell.dll");

  RefreshDesktopItems(rows_, windows);
  EXPECT_EQ(PixelOf(rows_[0].state, 8, 8), kRed);
  EXPECT_EQ(PixelOf(rows_[1].state, 8, 8), kBlue);
  EXPECT_EQ(PixelOf(rows_[2].state, 8, 8), kBlue);
  EXPECT_EQ(PixelOf(rows_[7].state, 8, 8), kBlue);
  EXPECT_EQ(PixelOf(rows_[15].state, 8, 8), CLR_INVALID);  // row 15 has no state
  RefreshDesktopItems(rows_, L"D:\\WINNT\\");
  EXPECT_EQ(PixelOf(rows_[7].state, 8, 8), kRed);

  // Missing state pictures leave the rows without one; the refresh goes on.
  std::filesystem::remove(folder_ / "user.ico");
  // Row 1 was blue before, so CLR_INVALID shows that the old picture is taken away and not left
  // standing when its file is gone.
  RefreshDesktopItems(rows_, windows);
  EXPECT_EQ(PixelOf(rows_[1].state, 8, 8), CLR_INVALID);
  EXPECT_EQ(PixelOf(rows_[0].state, 8, 8), kRed);
}

TEST_F(DesktopItemIconsTest, ShippedStateImagesLoad) {
  // Replaces the fixture's solid pictures with the built assets. The returned folder can be
  // ignored, since the destructor goes back to the one saved in the constructor.
  SetProgramFolder(quenby::testing::BinaryPath("assets/desktop"));
  SetMachine(0, L"%systemroot%\\explorer.exe,0");
  SetMachine(1, L"C:\\x.ico,0");
  RefreshDesktopItems(rows_, L"C:\\WINDOWS\\");
  const COLORREF defaultState = PixelOf(rows_[0].state, 8, 12);
  const COLORREF changedState = PixelOf(rows_[1].state, 8, 12);
  EXPECT_NE(defaultState, CLR_INVALID);
  EXPECT_NE(changedState, CLR_INVALID);
  EXPECT_NE(defaultState, changedState);
}

// The value and type a row had, as read back from the registry.
struct Stored {
  std::wstring text;
  DWORD type;
  bool operator==(const Stored&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Stored& v) {
  return out << Narrow(v.text) << " (type " << v.type << ")";
}

// A missing value becomes "(none)" with REG_NONE, so absence can be compared like any other state.
// Registry strings may or may not include their terminator, so the text is cut at the first null
// character if there is one.
Stored StoredAt(const std::wstring& key, const std::wstring& valueName) {
  const StoredValue value = ReadStoredValue(key, valueName);
  if (!value.exists) return {L"(none)", REG_NONE};
  std::wstring text(reinterpret_cast<const wchar_t*>(value.bytes.data()), value.bytes.size() / sizeof(wchar_t));
  if (const auto end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  return {text, value.type};
}

// Stores the text with its terminating null under exactly the given type. A failed ASSERT_TRUE
// leaves only this helper; the calling test continues.
void WriteTyped(const std::wstring& key, const std::wstring& valueName, const std::wstring& text, DWORD type) {
  CreateRegistryKey(key);
  const StoredValue value{true, type,
                          std::vector<BYTE>(reinterpret_cast<const BYTE*>(text.c_str()),
                                            reinterpret_cast<const BYTE*>(text.c_str() + text.size() + 1))};
  ASSERT_TRUE(PutBackStoredValue(key, valueName, value).Ok()) << Narrow(key);
}

// Drops the last path part, DefaultIcon, leaving the class key of the override.
std::wstring UserClassKey(int row) { return UserKey(row).substr(0, UserKey(row).rfind(L'\\')); }

TEST_F(DesktopItemIconsTest, DefaultIconPutsBackTheValuesAndTypesFromBeforeTheFirstChange) {
  struct Case {
    int row;
    Stored machine;
    std::optional<Stored> user;  // no value: the override's keys do not exist
  } cases[] = {
      {6, {L"shdoclc.dll,-190", REG_SZ}, std::nullopt},
      {0, {L"%SystemRoot%\\explorer.exe,0", REG_EXPAND_SZ}, std::nullopt},
      {2, {L"%systemroot%\\system32\\mydocs.dll,0", REG_SZ}, Stored{L"%USERPROFILE%\\mine.ico,2", REG_EXPAND_SZ}},
      {4, {L"%SystemRoot%\\System32\\shell32.dll,31", REG_EXPAND_SZ}, Stored{L"(none)", REG_NONE}},  // key, no value
  };
  for (const Case& c : cases) {
    WriteTyped(MachineKey(c.row), ValueName(c.row), c.machine.text, c.machine.type);
    // The 18 characters removed are "HKEY_CURRENT_USER\", as the root is passed separately.
    // Deleting the class key and not just DefaultIcon makes the tool create both levels in the
    // cases without an override.
    RegDeleteTreeW(HKEY_CURRENT_USER, UserClassKey(c.row).substr(18).c_str());
    if (c.user) {
      CreateRegistryKey(UserKey(c.row));
      // REG_NONE marks the case where the override key exists but holds no value; restoring must
      // then remove the value and keep the key.
      if (c.user->type != REG_NONE) WriteTyped(UserKey(c.row), ValueName(c.row), c.user->text, c.user->type);
    }
    const std::wstring before = ExportDesktopItemKeys();

    EXPECT_TRUE(ApplyDesktopItemIcon(static_cast<std::int16_t>(c.row), L"C:\\Icons\\a.ico,0", DesktopPage::First)
                    .message.empty());
    // An expandable value stays expandable; a new one holds no variable.
    EXPECT_EQ(StoredAt(MachineKey(c.row), ValueName(c.row)), (Stored{L"C:\\Icons\\a.ico,0", c.machine.type}));
    // A second change must not replace the record made by the first, or the restore below would
    // bring back a.ico. The variable in this text requires REG_EXPAND_SZ even where the override
    // began as a plain string.
    ApplyDesktopItemIcon(static_cast<std::int16_t>(c.row), L"%SystemRoot%\\b.ico,1", DesktopPage::First);
    EXPECT_EQ(StoredAt(UserKey(c.row), ValueName(c.row)).type, DWORD{REG_EXPAND_SZ});

    const DesktopItemOutcome restored = RestoreDesktopItemIcon(static_cast<std::int16_t>(c.row), DesktopPage::First);
    EXPECT_TRUE(restored.changed) << c.row;
    EXPECT_TRUE(restored.message.empty()) << Narrow(restored.message);
    EXPECT_EQ(StoredAt(MachineKey(c.row), ValueName(c.row)), c.machine) << c.row;
    EXPECT_EQ(RegistryKeyExists(UserClassKey(c.row)), c.user.has_value()) << "override keys created by the tool go";
    EXPECT_EQ(ExportDesktopItemKeys(), before) << "everything as it was, row " << c.row;
  }
}

// Rows the tool never changed, whether they show their default or not, and
// row 15 (no default): nothing is written, and the outcome says so.
TEST_F(DesktopItemIconsTest, DefaultIconOnARowNeverChangedWritesNothing) {
  WriteTyped(MachineKey(7), L"", L"C:\\seven.ico,0", REG_SZ);
  WriteTyped(MachineKey(0), L"", L"%systemroot%\\explorer.exe,0", REG_EXPAND_SZ);
  RegDeleteTreeW(HKEY_CURRENT_USER, UserClassKey(0).substr(18).c_str());
  changes_.clear();
  const std::wstring before = ExportDesktopItemKeys();
  for (const auto& [position, page] :
       {std::pair{7, DesktopPage::First}, std::pair{0, DesktopPage::First}, std::pair{7, DesktopPage::Second}}) {
    const DesktopItemOutcome done = RestoreDesktopItemIcon(static_cast<std::int16_t>(position), page);
    EXPECT_FALSE(done.changed) << position;
    EXPECT_EQ(done.message, kNothingToRestore) << position;
    EXPECT_TRUE(done.onlyTells) << position;
  }
  EXPECT_FALSE(RegistryKeyExists(UserKey(0))) << "no per-user override made";
  EXPECT_EQ(ExportDesktopItemKeys(), before);
  EXPECT_TRUE(changes_.empty());
  EXPECT_TRUE(RestoreDesktopItemIcon(8, DesktopPage::First).message.empty()) << "no such position: nothing to say";
}

TEST_F(DesktopItemIconsTest, LocationsThatCannotBeReadBackAreRefused) {
  const std::wstring before = ExportDesktopItemKeys();
  // The length is 3 for the drive and backslash, 249 letters and 3 for ",10".
  const std::wstring tooLong = L"C:\\" + std::wstring(249, L'a') + L",10";  // 255 characters
  const DesktopItemOutcome refused = ApplyDesktopItemIcon(1, tooLong, DesktopPage::First);
  EXPECT_FALSE(refused.changed);
  EXPECT_NE(refused.message.find(L"too long"), std::wstring::npos);
  EXPECT_EQ(ExportDesktopItemKeys(), before) << "nothing written, nothing recorded";

  // A path with a comma is read back up to its last comma.
  const std::wstring red = (folder_ / "comma,red.ico").wstring();
  std::filesystem::copy_file(folder_ / "red.ico", red);
  ASSERT_TRUE(ApplyDesktopItemIcon(1, red + L",0", DesktopPage::First).message.empty());
  // Drawing reads the stored location back and splits off the index. Splitting at the first comma
  // would look for a file named "comma", and no red pixel would appear.
  DrawDesktopItemPage(DesktopPage::First, rows_);
  EXPECT_EQ(PixelOf(rows_[1].icon, 16, 16), kRed);
}

TEST_F(DesktopItemIconsTest, DrawingAPageWritesNothing) {
  const std::wstring red = (folder_ / "red.ico").wstring();
  SetMachine(0, red + L",0");
  SetMachine(1, L"");              // empty: the module's first icon
  SetMachine(3, red + L",40000");  // beyond 16 bits: no icon, the row still draws
  WriteTyped(MachineKey(7), L"", L"%SystemRoot%\\system32\\netshell.dll,0", REG_EXPAND_SZ);
  // Row 8's name is the default value of its class key. Removing it forces the fallback name,
  // which must be shown without being stored.
  RegDeleteKeyValueW(HKEY_CLASSES_ROOT, HkcrClassKey(8).c_str(), L"");
  WriteTyped(MachineKey(11), L"", L"C:\\other.ico,0", REG_SZ);
  CreateRegistryKey(kShellStringCacheKey);
  // Row 1 takes both its title and its caption from this cached string, so one value sets the two
  // texts.
  WriteRegistryText(kShellStringCacheKey, L"@C:\\WINDOWS\\system32\\SHELL32.dll,-9217", L"网上邻居");
  WriteRegistryText(L"HKEY_CLASSES_ROOT\\" + HkcrClassKey(9), L"", L"打印机");
  WriteRegistryText(MachineKey(14), L"InfoTip", L"web folder tip");
  const std::wstring before = ExportDesktopItemKeys();

  DrawDesktopItemPage(DesktopPage::First, rows_);
  EXPECT_EQ(PixelOf(rows_[0].icon, 16, 16), kRed);
  // Which icon appears depends on the system's module, so only the presence of a drawing is
  // checked.
  EXPECT_NE(PixelOf(rows_[1].icon, 16, 16), CLR_INVALID);
  EXPECT_EQ(PixelOf(rows_[3].icon, 16, 16), CLR_INVALID);
  EXPECT_EQ(TextOf(rows_[0].title), L"My Computer");
  EXPECT_EQ(TextOf(rows_[1].title), L"网上邻居");
  EXPECT_EQ(TextOf(rows_[1].caption), L"网上邻居");
  EXPECT_EQ(TextOf(rows_[3].title), L"My Portfolio");  // the class key has no default value
  EXPECT_EQ(TextOf(rows_[3].caption), L"No description");
  EXPECT_EQ(TextOf(rows_[4].title), L"Recycle Bin (Empty)");
  EXPECT_EQ(TextOf(rows_[5].title), L"Recycle Bin (Filled)");
  EXPECT_EQ(TextOf(rows_[8].title), L".");  // the second page is not drawn

  DrawDesktopItemPage(DesktopPage::Second, rows_);
  EXPECT_EQ(TextOf(rows_[8].title), L"Control Panl");  // its name is not written into the class
  EXPECT_EQ(TextOf(rows_[9].title), L"打印机");
  EXPECT_EQ(TextOf(rows_[12].caption), L".");  // keeps its text
  EXPECT_EQ(TextOf(rows_[14].caption), L"web folder tip");
  // Refreshing the states and going back to the first page are covered by the same comparison as
  // the two draws.
  RefreshDesktopItems(rows_);
  DrawDesktopItemPage(DesktopPage::First, rows_);

  EXPECT_EQ(ExportDesktopItemKeys(), before);
}

TEST_F(DesktopItemIconsTest, DrawIconFromFile) {
  const std::wstring red = (folder_ / "red.ico").wstring();
  // Index -1 asks for the number of icons and draws nothing. For other indexes the result is 0
  // after drawing and 1 on failure, so the pixel check is what tells this count of 1 from a
  // drawing.
  EXPECT_EQ(DrawIconFromFile(red, -1, rows_[0].icon), 1);  // one icon in the file
  EXPECT_EQ(PixelOf(rows_[0].icon, 0, 0), CLR_INVALID);
  EXPECT_EQ(DrawIconFromFile(red, 0, rows_[0].icon), 0);
  EXPECT_EQ(PixelOf(rows_[0].icon, 0, 0), kRed);
  EXPECT_EQ(DrawIconFromFile(red, 3, rows_[1].icon), 1);
  EXPECT_EQ(DrawIconFromFile((folder_ / "missing.ico").wstring(), 0, rows_[1].icon), 1);
  EXPECT_EQ(DrawIconFromFile(L"", 0, rows_[1].icon), 1);
  // Three failures have targeted this control: an index past the end, a missing file and an empty
  // path. None may leave a picture.
  EXPECT_EQ(PixelOf(rows_[1].icon, 0, 0), CLR_INVALID);

  // A group whose image lies about its bytes (its header claims a width of
  // 2^30) is never handed to the system: nothing is drawn. The same module's
  // sound group is drawn.
  const std::wstring lying = quenby::testing::BinaryPath("icons/tests/data/icons_bad_images_module.dll").wstring();
  EXPECT_EQ(DrawIconFromFile(lying, 5, rows_[2].icon), 1);
  EXPECT_EQ(PixelOf(rows_[2].icon, 0, 0), CLR_INVALID);
  EXPECT_EQ(DrawIconFromFile(lying, 0, rows_[2].icon), 0);
  EXPECT_NE(PixelOf(rows_[2].icon, 0, 0), CLR_INVALID);
}

}  // namespace
}  // namespace quenby::desktop
