// The drive icon window on drive letters of the test prefix: P: is an empty
// folder of the build tree, S: a target nobody can write.
#include "desktop/win/drive_window.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/tests/test_files.h"
#include "desktop/win/drive_window_opener.h"
#include "platform/win/handles.h"
#include "platform/win/tool_window.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"

namespace quenby::desktop {
namespace {

namespace fs = std::filesystem;
using namespace quenby::testing;
using namespace quenby::desktop::testing;

const fs::path kLibIcons = BinaryPath("assets/desktop/Lib");

// An answer for the scripted open dialog, as if the user had picked this file and confirmed.
FileDialogResult Chosen(const fs::path& file) {
  FileDialogResult result;
  result.confirmed = true;
  result.fileName = file.wstring();
  return result;
}

// Returns the bitmap handle the static control holds, or null when it has none. Comparing two
// handles shows whether the preview was replaced.
HANDLE PreviewPicture(const DriveIconWindow& window) {
  return reinterpret_cast<HANDLE>(SendMessageW(window.Preview(), STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// Wine cannot list a drive root it did not mount itself: the files the tests write are removed by name.
void EmptyDrive(wchar_t letter) {
  // The attributes are reset first because DeleteFileW fails on a read-only file. For a file that
  // is not there both calls fail, and the results are ignored on purpose.
  for (const wchar_t* name : {L"Local(C).ico", L"AUTORUN.INF"}) {
    const std::wstring path = std::wstring(1, letter) + L":\\" + name;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
  }
}

// Runs the window against a temporary program folder and scripted prompts, so that tests queue the
// answers beforehand and read the requests and messages afterwards.
class DriveWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lib is filled before the window is created, as in a program folder that is already complete.
    fs::create_directory(folder_ / "Lib");
    fs::copy_file(kLibIcons / "harddisk.ico", folder_ / "Lib" / "harddisk.ico");
    ASSERT_TRUE(window_.Create(nullptr));
    // Shown without activation, so a test run does not take the focus from the user.
    window_.Show(SW_SHOWNOACTIVATE);
    PumpMessages();
  }
  void TearDown() override { window_.Destroy(); }
  fs::path LibIcon() const { return folder_ / "Lib" / "harddisk.ico"; }
  // With no message yet this gives an empty text, since calling back() on an empty vector is
  // undefined.
  std::wstring LastMessage() const { return prompts_.messages.empty() ? L"" : prompts_.messages.back().text; }

  // The member order matters: the override needs the folder's path, and the window is destroyed
  // first, while the prompts and the program folder still exist.
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};
  ScriptedPrompts prompts_;
  DriveIconWindow window_;
};

TEST_F(DriveWindowTest, ImportsFromTheLibFolderAndPreviews) {
  EXPECT_EQ(TextOf(window_.Handle()), L"Hard drive icon");
  EXPECT_EQ(TextOf(window_.NameBox()), L"Local(C)");
  EXPECT_EQ(window_.SelectedDrive(), L'C');
  EXPECT_EQ(PreviewPicture(window_), nullptr);

  prompts_.openAnswers.push_back(Chosen(LibIcon()));
  window_.Click(DriveIconWindow::kImportId);
  ASSERT_EQ(prompts_.openRequests.size(), 1u);
  // Import opens the dialog in the program folder's Lib; the browse that Apply falls back to
  // leaves the start folder empty.
  EXPECT_EQ(prompts_.openRequests[0].initialFolder, (folder_ / "Lib").wstring());
  EXPECT_EQ(prompts_.openRequests[0].filter, L"Icon files|*.ico");
  EXPECT_EQ(TextOf(window_.PathBox()), LibIcon().wstring());
  EXPECT_NE(PreviewPicture(window_), nullptr);
  EXPECT_TRUE(prompts_.messages.empty());

  // A picked file that is no picture, or is gone, keeps the preview.
  const HANDLE shown = PreviewPicture(window_);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // window tries to load it.
  std::ofstream(folder_ / "notes.txt") << "not a picture";
  struct Case {
    fs::path file;
    const wchar_t* message;
  } cases[] = {{folder_ / "notes.txt", L"That's not a picture file!"}, {folder_ / "gone.ico", L"File doesn't exist!"}};
  for (const Case& c : cases) {
    // One answer is queued for one click. The file gone.ico is not created anywhere, which gives
    // the second message.
    prompts_.openAnswers.push_back(Chosen(c.file));
    window_.Click(DriveIconWindow::kImportId);
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_EQ(prompts_.messages.back().icon, PromptIcon::Error);
    EXPECT_EQ(PreviewPicture(window_), shown);
  }

  // A cancelled dialog empties the path.
  window_.Click(DriveIconWindow::kImportId);
  // No answer was queued for this last click, and the scripted prompts then report a cancelled
  // dialog.
  EXPECT_EQ(TextOf(window_.PathBox()), L"");
}

TEST_F(DriveWindowTest, ApplyWithoutAnIconFileBrowsesInstead) {
  prompts_.openAnswers.push_back(Chosen(LibIcon()));
  window_.Click(DriveIconWindow::kApplyId);
  ASSERT_EQ(prompts_.openRequests.size(), 1u);
  // Apply with an empty path box ends in an open dialog, and the picked file goes into the box. A
  // further click would be needed to write anything.
  EXPECT_EQ(prompts_.openRequests[0].initialFolder, L"");
  EXPECT_EQ(TextOf(window_.PathBox()), LibIcon().wstring());
  EXPECT_TRUE(prompts_.messages.empty());  // nothing applied yet
}

TEST_F(DriveWindowTest, ApplyWritesTheIconAndAutorunIntoTheDrivesRoot) {
  // Files left by an earlier run would bring up the replace question and spoil the count of one
  // message below.
  EmptyDrive(QUENBY_MAPPED_DRIVE);
  ASSERT_TRUE(window_.SelectDrive(QUENBY_MAPPED_DRIVE));
  SetText(window_.PathBox(), LibIcon().wstring());
  window_.Click(DriveIconWindow::kApplyId);
  const fs::path root = std::wstring(1, QUENBY_MAPPED_DRIVE) + L":\\";
  EXPECT_EQ(BytesOf(root / "Local(C).ico"), BytesOf(LibIcon()));
  // AUTORUN.INF names the icon without a folder, as both files lie in the drive's root.
  EXPECT_EQ(BytesOf(root / "AUTORUN.INF"), "[autorun]\r\nicon=Local(C).ico\r\n");
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, L"Sucessfully changed!");
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompts_.messages[0].title, L"Quenby Glyphwright");

  // A second apply finds the icon file: the user is asked, and "no" keeps it with nothing more to say.
  WriteBytes(root / "Local(C).ico", "the user's own icon");
  // Cleared so that index 0 below is the question and not the first apply's success message.
  prompts_.messages.clear();
  prompts_.messageAnswers.push_back(PromptAnswer::No);
  window_.Click(DriveIconWindow::kApplyId);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Question);
  EXPECT_EQ(prompts_.messages[0].buttons, PromptButtons::YesNo);
  // The question has to name the full path of the file that would be lost.
  EXPECT_NE(prompts_.messages[0].text.find((root / "Local(C).ico").wstring()), std::wstring::npos);
  EXPECT_EQ(BytesOf(root / "Local(C).ico"), "the user's own icon");
  // The messages are not cleared this time, so the success message is read with back(): the
  // question comes before it.
  prompts_.messageAnswers.push_back(PromptAnswer::Yes);
  window_.Click(DriveIconWindow::kApplyId);
  EXPECT_EQ(BytesOf(root / "Local(C).ico"), BytesOf(LibIcon()));
  EXPECT_EQ(prompts_.messages.back().text, L"Sucessfully changed!");
  // The mapped drive is shared with other tests and is not cleaned up by the temporary folder.
  EmptyDrive(QUENBY_MAPPED_DRIVE);
}

TEST_F(DriveWindowTest, ApplyOnADriveThatCannotBeWrittenShowsTheFailure) {
  ASSERT_TRUE(window_.SelectDrive(QUENBY_READ_ONLY_DRIVE));
  SetText(window_.PathBox(), LibIcon().wstring());
  window_.Click(DriveIconWindow::kApplyId);
  // One message means that the failure is reported without a replace question, as no icon file is
  // there to replace.
  ASSERT_EQ(prompts_.messages.size(), 1u);
  const std::wstring text = prompts_.messages[0].text;
  EXPECT_TRUE(text.starts_with(L"Somthin' is wrong: ")) << text;
  // The prefix alone would pass the check above; the greater length proves that some reason
  // follows it.
  EXPECT_GT(text.size(), std::wstring(L"Somthin' is wrong: ").size());  // with the system's reason
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);
  const fs::path root = std::wstring(1, QUENBY_READ_ONLY_DRIVE) + L":\\";
  EXPECT_FALSE(fs::exists(root / "Local(C).ico"));
  EXPECT_FALSE(fs::exists(root / "AUTORUN.INF"));
}

// Opened for the folder window: one window, owned by the folder window's
// owner (the launcher), on the drive asked for.
TEST(DriveWindowOpenerTest, OpensOneWindowOwnedByTheLauncherOnTheDrive) {
  TempFolder folder;
  ProgramFolderOverride useFolder(folder.Path());
  ScriptedPrompts prompts;
  const WindowHandle launcher(
      CreateWindowExW(0, L"STATIC", L"Launcher", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr));
  const WindowHandle asker(CreateWindowExW(0, L"STATIC", L"Folder", WS_OVERLAPPED, 0, 0, 200, 200, launcher.get(),
                                           nullptr, nullptr, nullptr));
  OwnedWindow<DriveIconWindow, Modality::Modeless> window;
  DriveWindowOpener opener(window);
  opener.OpenDriveIcons(asker.get(), QUENBY_MAPPED_DRIVE);
  ASSERT_NE(window.Get(), nullptr);
  const HWND shown = window.Handle();
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_EQ(GetWindow(shown, GW_OWNER), launcher.get());
  EXPECT_EQ(window.Get()->SelectedDrive(), QUENBY_MAPPED_DRIVE);
  opener.OpenDriveIcons(asker.get(), QUENBY_READ_ONLY_DRIVE);
  EXPECT_EQ(window.Handle(), shown) << "never a second window";
  EXPECT_EQ(window.Get()->SelectedDrive(), QUENBY_READ_ONLY_DRIVE);
  window.Unload();
}

}  // namespace
}  // namespace quenby::desktop
