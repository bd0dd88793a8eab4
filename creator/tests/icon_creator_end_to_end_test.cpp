// The icon creator in the built Tessera.exe, driven as a user would: the
// launcher's button opens it, the real file dialogs pick a PNG with a
// transparent border and the output file, and the wizard writes the icon.
// creator_wizard_icon_check then reads the icon with ImageMagick and icotool.
#include <windows.h>

#include <gtest/gtest.h>

#include "creator/core/icon_sizes.h"
#include "creator/win/icon_creator_ids.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"

namespace quenby::creator {
namespace {

using namespace std::chrono_literals;

constexpr int kCustomSizeBox = kSizeBoxFirst + kCustomSizeIndex;

HWND FindById(HWND parent, int id) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND inner = FindById(child, id)) return inner;
  }
  return nullptr;
}

// Presses a button that opens a file dialog, types the name and confirms.
bool ChooseFile(DWORD process, HWND button, const std::filesystem::path& path) {
  testing::Press(button);
  HWND dialog = testing::WaitForWindow({.processId = process, .className = L"#32770"}, 20s);
  if (!dialog) return false;
  testing::SetNameBox(dialog, path.wstring());
  testing::PostCommand(dialog, IDOK);
  return testing::WaitUntil([dialog] { return !IsWindow(dialog); });
}

TEST(IconCreatorEndToEndTest, LauncherButtonOpensTheWizardWhichWritesTheIcon) {
  const std::filesystem::path source = testing::BinaryPath("creator/tests/wizard_source.png");
  const std::filesystem::path output = testing::BinaryPath("creator/tests/wizard.ico");
  ASSERT_TRUE(std::filesystem::exists(source));
  std::filesystem::remove(output);

  testing::ChildProcess tessera(testing::BinaryPath("app") / TESSERA_EXE, L"");
  ASSERT_TRUE(tessera.Started()) << GetLastError();
  HWND launcher = testing::WaitForWindow({.processId = tessera.Id(), .caption = L"Quenby Glyphwright 5"}, 20s);
  ASSERT_NE(launcher, nullptr);

  // The icon creator's tool on the launcher: over it, press and release.
  const UINT dpi = GetDpiForWindow(launcher);
  const LPARAM tool = MAKELPARAM(MulDiv(293, dpi, 96), MulDiv(67, dpi, 96));
  for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
    PostMessageW(launcher, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, tool);
  }
  HWND creator = testing::WaitForWindow({.processId = tessera.Id(), .caption = L"创建32位XP图标..."});
  ASSERT_NE(creator, nullptr);
  // Owned by the launcher and not modal: the launcher still takes input.
  EXPECT_EQ(GetWindow(creator, GW_OWNER), launcher);
  EXPECT_TRUE(IsWindowEnabled(launcher));

  ASSERT_TRUE(ChooseFile(tessera.Id(), FindById(creator, kBrowseSourceButton), source));
  testing::Press(FindById(creator, kNextButton));
  // 16, 32 and 48 are checked at first; the custom size 40 x 30 joins them.
  testing::Press(FindById(creator, kCustomSizeBox));
  ASSERT_TRUE(testing::WaitUntil([&] { return IsWindowEnabled(FindById(creator, kCustomWidth)) != FALSE; }));
  testing::Press(FindById(creator, kSquareButton));
  ASSERT_TRUE(testing::WaitUntil(
      [&] { return SendMessageW(FindById(creator, kSquareButton), BM_GETCHECK, 0, 0) == BST_UNCHECKED; }));
  testing::SetText(FindById(creator, kCustomWidth), L"40");
  testing::SetText(FindById(creator, kCustomHeight), L"30");
  ASSERT_TRUE(ChooseFile(tessera.Id(), FindById(creator, kBrowseOutputButton), output));
  ASSERT_TRUE(testing::WaitUntil([&] { return IsWindowEnabled(FindById(creator, kNextButton)) != FALSE; }));
  EXPECT_EQ(testing::TextOf(FindById(creator, kCustomHeight)), L"30");
  testing::Press(FindById(creator, kNextButton));
  EXPECT_TRUE(testing::WaitUntil([&] {
    return testing::TextOf(FindById(creator, kResultText)).starts_with(L"Your icon has been written out to \r\n");
  })) << testing::TextOf(FindById(creator, kResultText));
  EXPECT_TRUE(testing::SaveScreenshot({creator}, "icon_creator_end_to_end.bmp"));
  EXPECT_TRUE(std::filesystem::exists(output));

  // Closing the launcher closes the icon creator with it and ends the program.
  PostMessageW(launcher, WM_CLOSE, 0, 0);
  EXPECT_TRUE(tessera.WaitForExit(15000));
  EXPECT_EQ(tessera.ExitCode(), 0u);
}

}  // namespace
}  // namespace quenby::creator
