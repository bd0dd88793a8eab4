// The program's prompts show the real dialogs behind the UI-prompt seam.
#include "dialogs/win/system_dialog_prompts.h"

#include <commdlg.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdlib>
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

// Questions and dialogs appear in the middle of the window that asks, not at
// its corner or the screen's; a question can leave Enter on its No.
TEST_F(SystemDialogPromptsTest, QuestionsAndDialogsSitInTheMiddleOfTheirOwner) {
  WindowHandle owner(CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 60, 760, 560,
                                     nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(owner);
  RECT ownerAt{};
  GetWindowRect(owner.get(), &ownerAt);
  const auto offCentre = [&](HWND box) {
    RECT at{};
    GetWindowRect(box, &at);
    return std::abs((at.left + at.right) - (ownerAt.left + ownerAt.right)) / 2 +
           std::abs((at.top + at.bottom) - (ownerAt.top + ownerAt.bottom)) / 2;
  };
  int off = -1;
  LRESULT defaultId = 0;
  MessagePrompt question{owner.get(), L"Replace it?", L"Quenby", PromptIcon::Question, PromptButtons::YesNo};
  question.secondButtonDefault = true;
  ModalDriver box([&](HWND found) {
    off = offCentre(found);
    defaultId = (GetWindowLongW(GetDlgItem(found, IDNO), GWL_STYLE) & BS_DEFPUSHBUTTON) ? IDNO : 0;
    PostCommand(found, IDNO);
  });
  EXPECT_EQ(Prompts().Message(question), PromptAnswer::No);
  box.Finish();
  ASSERT_TRUE(box.Found());
  EXPECT_LE(off, 2);
  EXPECT_EQ(defaultId, IDNO);

  FileDialogRequest save;
  save.owner = owner.get();
  save.filter = L"Icon Files (*.ICO)|*.ico";
  save.initialFolder = folder_.Path().wstring();
  off = -1;
  ModalDriver dialog([&](HWND found) {
    off = offCentre(found);
    PostCommand(found, IDCANCEL);
  });
  EXPECT_FALSE(Prompts().SaveFile(save).confirmed);
  dialog.Finish();
  ASSERT_TRUE(dialog.Found());
  EXPECT_LE(off, 2);

  ColourRequest colour;
  colour.owner = owner.get();
  off = -1;
  ModalDriver colours([&](HWND found) {
    off = offCentre(found);
    PostCommand(found, IDCANCEL);
  });
  Prompts().ChooseColour(colour);
  colours.Finish();
  ASSERT_TRUE(colours.Found());
  EXPECT_LE(off, 2);

  ComApartment apartment;
  FolderRequest folder;
  folder.owner = owner.get();
  folder.flags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  off = -1;
  ModalDriver browser([&](HWND found) {
    off = offCentre(found);
    PostCommand(found, IDCANCEL);
  });
  Prompts().BrowseForFolder(folder);
  browser.Finish();
  ASSERT_TRUE(browser.Found());
  EXPECT_LE(off, 2);
}

}  // namespace
}  // namespace quenby::dialogs
