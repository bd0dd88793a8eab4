// The program's prompts show the real dialogs behind the UI-prompt seam.
#include "dialogs/win/system_dialog_prompts.h"

#include <commdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>

#include "platform/testing/window_testing.h"
#include "platform/win/handles.h"
#include "platform/testing/test_paths.h"

namespace quenby::dialogs {
namespace {

using namespace quenby::testing;

class SystemDialogPromptsTest : public ::testing::Test {
 protected:
  // prompts_ is declared before previous_ and is therefore already built when its address is
  // installed; swapping the two members would hand out an object not yet constructed.
  SystemDialogPromptsTest() : previous_(InstallPrompts(&prompts_)) {}
  // Puts the earlier prompts back while prompts_ still exists, so the installed pointer never
  // dangles.
  ~SystemDialogPromptsTest() override { InstallPrompts(previous_); }

  testing::TempFolder folder_;

 private:
  SystemDialogPrompts prompts_;
  UiPrompts* previous_;
};

TEST_F(SystemDialogPromptsTest, OpenAndSaveFile) {
  // The test does not create this file. The open request does not ask for an existing one, and the
  // save finds nothing to overwrite, so OK closes the dialog without a second question.
  const std::wstring target = (folder_.Path() / L"新.ico").wstring();
  for (const bool save : {false, true}) {
    FileDialogRequest request;
    request.filter = L"Icon Files (*.ICO)|*.ico";
    request.initialFolder = folder_.Path().wstring();
    request.defaultExtension = L"ico";
    request.flags = save ? OFN_OVERWRITEPROMPT : 0;
    ModalDriver driver([&](HWND box) {
      SetNameBox(box, target);
      PostCommand(box, IDOK);
    });
    const FileDialogResult result = save ? Prompts().SaveFile(request) : Prompts().OpenFile(request);
    driver.Finish();
    ASSERT_TRUE(driver.Found()) << save;
    EXPECT_FALSE(driver.ForcedClose()) << save;
    EXPECT_TRUE(result.confirmed) << save;
    EXPECT_EQ(result.fileName, target);
    EXPECT_EQ(result.fileTitle, L"新.ico");
    // Filters are counted from 1, and the request has one.
    EXPECT_EQ(result.filterIndex, 1u);
  }
}

TEST_F(SystemDialogPromptsTest, ChooseColourKeepsTheCallersCustomColours) {
  std::array<COLORREF, 16> custom{};
  // A colour other than black, so that an array cleared or replaced on the way would show.
  custom.fill(RGB(1, 2, 3));
  ColourRequest request;
  request.initial = RGB(40, 50, 60);
  request.customColours = &custom;
  ModalDriver driver([](HWND box) { PostCommand(box, IDOK); });
  const ColourResult result = Prompts().ChooseColour(request);
  driver.Finish();
  EXPECT_TRUE(result.confirmed);
  EXPECT_EQ(result.colour, RGB(40, 50, 60));
  EXPECT_EQ(custom[0], RGB(1, 2, 3));

  ModalDriver cancel([](HWND box) { PostCommand(box, IDCANCEL); });
  const ColourResult cancelled = Prompts().ChooseColour(request);
  cancel.Finish();
  EXPECT_FALSE(cancelled.confirmed);
  // A cancel hands back the initial colour, so confirmed is what tells the two outcomes apart.
  EXPECT_EQ(cancelled.colour, RGB(40, 50, 60));
}

TEST_F(SystemDialogPromptsTest, BrowseForFolder) {
  // The new dialog style needs COM initialised on the calling thread, so the apartment comes first
  // and outlasts both dialogs.
  ComApartment apartment;
  FolderRequest request;
  request.initialFolder = folder_.Path().wstring();
  request.flags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  ModalDriver driver([](HWND box) { PostCommand(box, IDOK); });
  const FolderResult result = Prompts().BrowseForFolder(request);
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_TRUE(result.confirmed);
  // Asks whether both paths name the same folder, so a different spelling of it does not matter.
  EXPECT_TRUE(std::filesystem::equivalent(result.path, folder_.Path()));

  ModalDriver cancel([](HWND box) { PostCommand(box, IDCANCEL); });
  EXPECT_FALSE(Prompts().BrowseForFolder(request).confirmed);
  cancel.Finish();
}

}  // namespace
}  // namespace quenby::dialogs
