// The save and colour dialogs of CommonDialog, shown for real and driven as a
// user would.
#include "dialogs/win/common_dialog.h"

#include <colordlg.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <string>

#include "dialogs/win/name_buffer.h"
#include "platform/testing/window_testing.h"
#include "platform/testing/test_paths.h"

namespace quenby::dialogs {
namespace {

using namespace quenby::testing;
using namespace std::string_literals;

// Two description and pattern pairs, so filterIndex 1 means the icon entry and 2 means all files.
const std::wstring kIconFilter = L"Icon Files (*.ICO)|*.ICO|All Files (*.*)|*.*";

// The calls of these tests: the icon filter, extension "ico", no owner.
SaveFileCall IconSave() {
  SaveFileCall call;
  call.filter = kIconFilter;
  call.defaultExtension = L"ico";
  return call;
}

TEST(CommonDialogSave, TypedNameComesBackWithTheChosenFilterEntry) {
  testing::TempFolder folder;
  CommonDialog dialog;
  SaveFileCall call = IconSave();
  call.initialFolder = folder.Path().wstring();
  call.title = L"保存图标";
  call.filterIndex = 2;
  call.defaultExtension.clear();
  std::wstring caption;
  ModalDriver driver([&](HWND box) {
    caption = TextOf(box);
    SetNameBox(box, (folder.Path() / "out").wstring());
    PostCommand(box, IDOK);
  });
  const bool confirmed = dialog.ShowSaveFile(call);
  driver.Finish();

  ASSERT_TRUE(driver.Found());
  EXPECT_FALSE(driver.ForcedClose());
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(caption, L"保存图标");
  EXPECT_EQ(dialog.APIReturn(), 1);
  EXPECT_EQ(dialog.ExtendedError(), 0);
  EXPECT_EQ(call.filterIndex, 2);
  EXPECT_EQ(call.filter, L"All Files (*.*)\0*.*"s);
  EXPECT_EQ(call.fileName, (folder.Path() / "out").wstring());
  EXPECT_EQ(call.fileTitle, L"out");
  EXPECT_TRUE(call.flags & OFN_HIDEREADONLY);
}

TEST(CommonDialogSave, DefaultExtensionIsAddedForTheIconFilter) {
  testing::TempFolder folder;
  CommonDialog dialog;
  SaveFileCall call = IconSave();
  call.initialFolder = folder.Path().wstring();
  ModalDriver driver([&](HWND box) {
    SetNameBox(box, L"图标");
    PostCommand(box, IDOK);
  });
  ASSERT_TRUE(dialog.ShowSaveFile(call));
  driver.Finish();
  EXPECT_EQ(call.fileName, (folder.Path() / L"图标.ico").wstring());
  EXPECT_EQ(call.fileTitle, L"图标.ico");
  EXPECT_EQ(call.filter, L"Icon Files (*.ICO)\0*.ICO"s);
}

TEST(CommonDialogSave, CancelClearsTheArguments) {
  CommonDialog dialog;
  SaveFileCall call = IconSave();
  call.fileName = L"C:\\start.ico";
  call.fileTitle = L"start.ico";
  call.flags = OFN_NOCHANGEDIR;
  ModalDriver driver([](HWND box) { PostCommand(box, IDCANCEL); });
  EXPECT_FALSE(dialog.ShowSaveFile(call));
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_EQ(dialog.APIReturn(), 0);
  EXPECT_EQ(dialog.ExtendedError(), 0);
  EXPECT_EQ(call.fileName, L"");
  EXPECT_EQ(call.fileTitle, L"");
  EXPECT_EQ(call.filter, L"");
  EXPECT_EQ(call.filterIndex, 0);
  EXPECT_EQ(call.flags, 0);
}

// A starting name longer than the 260-character buffer is cut before the
// buffer's last character, never written past it.
TEST(CommonDialogSave, OverlongStartingNameIsCutToTheBuffer) {
  CommonDialog dialog;
  SaveFileCall call = IconSave();
  call.fileName = std::wstring(400, L'a');
  std::wstring shown;
  ModalDriver driver([&](HWND box) {
    shown = NameBoxText(box);
    PostCommand(box, IDCANCEL);
  });
  EXPECT_FALSE(dialog.ShowSaveFile(call));
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_EQ(shown, std::wstring(259, L'a'));
}

TEST(NameBuffer, CutsCleanlyAndAlwaysEndsWithAZero) {
  const std::wstring clef = L"\U0001D11E";  // one character, two UTF-16 units
  // The size includes the ending zero, so 8 leaves seven units for text. After "abcdef" only the
  // first half of the clef would fit, so the whole character is dropped; after "abcde" both halves
  // fit exactly. A size of 1 holds nothing but the zero.
  struct Case {
    std::wstring initial;
    std::size_t size;
    std::wstring expected;
  } cases[] = {
      {L"abc", 8, L"abc"},
      {L"abcdefgh", 8, L"abcdefg"},
      {L"abcdef" + clef, 8, L"abcdef"},
      {L"abcde" + clef, 8, L"abcde" + clef},
      {L"ab", 1, L""},
  };
  for (const Case& c : cases) {
    const std::vector<wchar_t> buffer = dialogs::NameBuffer(c.initial, c.size);
    ASSERT_EQ(buffer.size(), c.size);
    EXPECT_EQ(buffer.back(), L'\0');
    // Reading from data() stops at the first zero, so this compares the text as a zero-terminated
    // string, whatever the rest of the buffer holds.
    EXPECT_EQ(std::wstring(buffer.data()), c.expected);
  }
}

TEST(CommonDialogColour, ConfirmedColourAndCancel) {
  CommonDialog dialog;
  ColourCall call;
  call.colour = RGB(10, 20, 30);
  ModalDriver confirm([](HWND box) { PostCommand(box, IDOK); });
  EXPECT_TRUE(dialog.ChooseColour(call));
  confirm.Finish();
  ASSERT_TRUE(confirm.Found());
  EXPECT_EQ(call.colour, static_cast<std::int32_t>(RGB(10, 20, 30)));
  EXPECT_EQ(dialog.APIReturn(), 1);

  ModalDriver cancel([](HWND box) { PostCommand(box, IDCANCEL); });
  EXPECT_FALSE(dialog.ChooseColour(call));
  cancel.Finish();
  EXPECT_EQ(call.colour, -1);
  EXPECT_EQ(dialog.APIReturn(), 0);
  EXPECT_EQ(dialog.ExtendedError(), 0);
}

TEST(CommonDialogColour, CustomColoursStartAsSystemColoursAndPersist) {
  CommonDialog dialog;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(dialog.CustomColor(i), static_cast<std::int32_t>(GetSysColor(i))) << i;
  }
  EXPECT_EQ(dialog.CustomColor(16), -1);
  EXPECT_EQ(dialog.CustomColor(-1), -1);
  dialog.CustomColor(16, 0x123456);  // ignored
  dialog.CustomColor(3, 0x00ABCDEF);
  EXPECT_EQ(dialog.CustomColor(3), 0x00ABCDEF);

  // The user mixes a colour in the expanded part and adds it to the custom
  // colours: the instance keeps it for the next dialog.
  ColourCall call;
  call.fullOpen = true;
  ModalDriver driver([](HWND box) {
    SetDlgItemInt(box, COLOR_RED, 200, FALSE);
    SetDlgItemInt(box, COLOR_GREEN, 100, FALSE);
    SetDlgItemInt(box, COLOR_BLUE, 50, FALSE);
    SendMessageW(box, WM_COMMAND, MAKEWPARAM(COLOR_ADD, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, COLOR_ADD)));
    PostCommand(box, IDOK);
  });
  EXPECT_TRUE(dialog.ChooseColour(call));
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_EQ(call.colour, static_cast<std::int32_t>(RGB(200, 100, 50)));
  int added = 0;
  for (int i = 0; i < 16; ++i) added += dialog.CustomColor(i) == static_cast<std::int32_t>(RGB(200, 100, 50));
  EXPECT_EQ(added, 1);
  EXPECT_EQ(dialog.CustomColor(3), 0x00ABCDEF);
}

TEST(CommonDialogColour, FullOpenShowsTheWiderDialog) {
  CommonDialog dialog;
  auto widthWith = [&](bool fullOpen, bool preventFullOpen, bool* expandEnabled) {
    ColourCall call{
        .colour = 0, .anyColour = false, .fullOpen = fullOpen, .preventFullOpen = preventFullOpen, .owner = nullptr};
    int width = 0;
    ModalDriver driver([&](HWND box) {
      RECT bounds{};
      GetWindowRect(box, &bounds);
      width = bounds.right - bounds.left;
      *expandEnabled = IsWindowEnabled(GetDlgItem(box, COLOR_MIX)) != FALSE;
      PostCommand(box, IDCANCEL);
    });
    dialog.ChooseColour(call);
    driver.Finish();
    return width;
  };
  bool enabled = false;
  const int small = widthWith(false, false, &enabled);
  EXPECT_TRUE(enabled);
  const int wide = widthWith(true, false, &enabled);
  EXPECT_GT(wide, small);
  widthWith(false, true, &enabled);
  EXPECT_FALSE(enabled);
}

}  // namespace
}  // namespace quenby::dialogs
