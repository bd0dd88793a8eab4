// The folder icon window driven as a user drives it: the folder browser and
// the message boxes scripted, the icon picked in the real icon library.
#include "desktop/win/folder_window.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "desktop/tests/test_files.h"
#include "desktop/win/folder_icon.h"
#include "desktop/win/shell_change.h"
#include "library/win/library_icon_picker.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/controls.h"
#include "platform/win/edit_cue.h"
#include "platform/win/handles.h"
#include "platform/win/text.h"

namespace quenby::desktop {
namespace {

namespace fs = std::filesystem;
using namespace quenby::testing;
using namespace quenby::desktop::testing;

const fs::path kModule = BinaryPath("icons/tests/data/icons_test_module.dll");

// What the library does once it shows, run from a timer inside its modal
// loop: double-click an icon of its list, or close it without a pick.
struct LibraryScript {
  int item = -1;  // -1: close without picking
  bool seen = false;
};
LibraryScript* gScript = nullptr;

void CALLBACK DriveLibrary(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND library = FindWindowOf({.threadId = GetCurrentThreadId(), .className = L"Quenby.IconLibrary"});
  if (!library || !gScript) return;
  gScript->seen = true;
  if (gScript->item < 0) {
    KillTimer(nullptr, timer);
    PostMessageW(library, WM_CLOSE, 0, 0);
    return;
  }
  ListViewControl list(FindDescendant(library, WC_LISTVIEWW));
  if (list.Count() <= gScript->item) return;  // still loading
  KillTimer(nullptr, timer);
  list.Select(gScript->item);
  NMITEMACTIVATE activate{};
  activate.hdr = {list.Handle(), static_cast<UINT_PTR>(GetDlgCtrlID(list.Handle())), static_cast<UINT>(NM_DBLCLK)};
  activate.iItem = gScript->item;
  SendMessageW(library, WM_NOTIFY, activate.hdr.idFrom, reinterpret_cast<LPARAM>(&activate));
}

// The drive icon window as the folder window asks for it.
struct RecordingDriveOpener : DriveIconOpener {
  void OpenDriveIcons(HWND asker, wchar_t drive) override { opened.push_back({asker, drive}); }
  std::vector<std::pair<HWND, wchar_t>> opened;
};

class FolderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library opens the test module as its default collection.
    std::ofstream(folder_ / "config.ini") << "[MAINCFG]\r\ncollection0=" << Narrow(kModule.wstring()) << "\r\n";
    previous_ = ObserveShellChanges([this](const ShellChange& change) { changes_.push_back(change.item); });
    ASSERT_TRUE(window_.Create(nullptr));
    window_.Show(SW_SHOWNOACTIVATE);
    PumpMessages();
  }
  void TearDown() override {
    window_.Destroy();
    ObserveShellChanges(previous_);
  }

  fs::path MakeFolder(const std::wstring& name) {
    const fs::path folder = folder_ / name;
    fs::create_directory(folder);
    return folder;
  }
  void Click(int button) {
    Press(window_.Button(button));
    PumpMessages();
  }
  // Presses the change-icon button; the library does what the script says.
  bool PickInLibrary(int item) {
    LibraryScript script{item};
    gScript = &script;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &DriveLibrary);
    Click(FolderIconWindow::kChangeIcon);
    KillTimer(nullptr, timer);
    gScript = nullptr;
    PumpMessages();  // the picked icon is drawn on a timer
    Sleep(30);
    PumpMessages();
    return script.seen;
  }
  std::wstring LastMessage() const { return prompts_.messages.empty() ? L"" : prompts_.messages.back().text; }

  ComApartment com_;  // as in Tessera: the library's pictures need it
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};
  ScriptedPrompts prompts_;
  RecordingShell shell_;
  std::vector<std::wstring> changes_;
  ShellChangeObserver previous_;
  library::LibraryIconPicker picker_;
  RecordingDriveOpener drives_;
  FolderIconWindow window_{picker_, drives_};
};

TEST_F(FolderWindowTest, OpensOnTheProgramFolderWithApplyGreyed) {
  EXPECT_EQ(TextOf(window_.Handle()), L"更改文件夹图标");
  EXPECT_EQ(TextOf(window_.FolderBox()), folder_.Path().wstring());
  // The prompt is a grey cue, not the box's text.
  EXPECT_EQ(TextOf(window_.TipBox()), L"");
  EXPECT_EQ(CueOf(window_.TipBox()), L"请在这里输入您想要显示的信息。这个信息将在您的鼠标停留在文件夹上时被显示。");
  EXPECT_FALSE(IsWindowEnabled(window_.Button(FolderIconWindow::kApply)));
  EXPECT_FALSE(window_.ShowsPickedIcon());
  // Never larger than 514 x 453.
  SetWindowPos(window_.Handle(), nullptr, 0, 0, 900, 900, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(window_.ClientSize96().width, 514);
  EXPECT_EQ(window_.ClientSize96().height, 453);
}

TEST_F(FolderWindowTest, TheLibraryHandsOverTheIconThatApplyWrites) {
  const fs::path folder = MakeFolder(L"Icons");
  SetText(window_.FolderBox(), folder.wstring());
  ASSERT_TRUE(PickInLibrary(2));
  EXPECT_EQ(window_.PendingIconFile(), kModule.wstring());
  EXPECT_EQ(window_.PendingIndexText(), L" 2");
  EXPECT_TRUE(window_.ShowsPickedIcon());
  EXPECT_TRUE(IsWindowEnabled(window_.Button(FolderIconWindow::kApply)));
  EXPECT_FALSE(FindWindowOf({.threadId = GetCurrentThreadId(), .className = L"Quenby.IconLibrary"}));

  // Applied on a new desktop.ini and on one that has other sections: the
  // tool's keys go into .ShellClassInfo, everything else stays.
  const std::wstring keys = L"iconfile=" + kModule.wstring() +
                            L"\r\niconindex= 2\r\ninfotip=Scans of 2026 second line\r\nIconResource=" +
                            kModule.wstring() + L",2\r\n";
  std::string newFile("\xFF\xFE", 2);  // UTF-16, as the shell writes desktop.ini
  for (const wchar_t c : L"[.ShellClassInfo]\r\n" + keys)
    newFile += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  const std::string existing = "[ViewState]\r\nMode=4\r\n[.ShellClassInfo]\r\nConfirmFileOp=0\r\n[Other]\r\nx=1\r\n";
  struct Case {
    std::string before;
    std::string after;  // the file begins so
  } cases[] = {
      {"", newFile},
      {existing,
       "[ViewState]\r\nMode=4\r\n[.ShellClassInfo]\r\nConfirmFileOp=0\r\n" + WideToAnsi(keys) + "[Other]\r\nx=1\r\n"},
  };
  SetText(window_.TipBox(), L"Scans of 2026\r\nsecond line");
  for (const Case& c : cases) {
    fs::remove(folder / "desktop.ini");
    if (!c.before.empty()) WriteBytes(folder / "desktop.ini", c.before);
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_HIDDEN);
    prompts_.messages.clear();
    shell_.calls.clear();
    changes_.clear();
    Click(FolderIconWindow::kApply);
    EXPECT_EQ(BytesOf(folder / "desktop.ini").rfind(c.after, 0), 0u) << BytesOf(folder / "desktop.ini");
    EXPECT_EQ(AttributesOf(folder), DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM});
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_EQ(prompts_.messages[0].text, L"文件夹图标已经更改\r\n" + folder.wstring());
    EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts_.messages[0].title, L"Quenby Glyphwright");
    ASSERT_EQ(shell_.calls.size(), 1u);  // the folder opens to show its new icon
    EXPECT_EQ(shell_.calls[0].target, folder.wstring());
    EXPECT_EQ(changes_, std::vector<std::wstring>{folder.wstring()});
  }

  // Restore: the file and the folder as they were before the apply, apply
  // greyed until the next pick.
  changes_.clear();
  Click(FolderIconWindow::kDefaultIcon);
  EXPECT_EQ(BytesOf(folder / "desktop.ini"), existing);
  EXPECT_EQ(AttributesOf(folder), DWORD{FILE_ATTRIBUTE_HIDDEN});
  EXPECT_EQ(LastMessage(), L"文件夹图标已经恢复\r\n" + folder.wstring());
  EXPECT_EQ(prompts_.messages.back().icon, PromptIcon::Information);
  EXPECT_FALSE(IsWindowEnabled(window_.Button(FolderIconWindow::kApply)));
  EXPECT_FALSE(window_.ShowsPickedIcon());
  EXPECT_EQ(changes_, std::vector<std::wstring>{folder.wstring()});
}

// Pixels of the control on the screen that are not its background.
int InkedPixels(HWND control) {
  UpdateWindow(control);
  RECT box{};
  GetClientRect(control, &box);
  const WindowDC screen(control);
  const COLORREF background = GetPixel(screen.get(), 1, 1);
  int inked = 0;
  for (int y = 0; y < box.bottom; y += 2) {
    for (int x = 0; x < box.right; x += 2) inked += GetPixel(screen.get(), x, y) != background;
  }
  return inked;
}

// The prompt in the tip box is a grey cue: the folder gets no tip from it,
// and an ANSI desktop.ini that could not hold it takes the icon.
TEST_F(FolderWindowTest, AnUntouchedTipBoxWritesNoTip) {
  const fs::path folder = MakeFolder(L"NoTip");
  const std::string ansi = "[ViewState]\r\nMode=4\r\n";
  WriteBytes(folder / "desktop.ini", ansi);
  SetText(window_.FolderBox(), folder.wstring());
  const int cue = InkedPixels(window_.TipBox());
  EXPECT_GT(cue, 100) << "the cue shows in the empty box";
  ASSERT_TRUE(PickInLibrary(1));
  Click(FolderIconWindow::kApply);
  EXPECT_EQ(LastMessage(), L"文件夹图标已经更改\r\n" + folder.wstring());
  EXPECT_EQ(BytesOf(folder / "desktop.ini").find("infotip"), std::string::npos) << BytesOf(folder / "desktop.ini");
  EXPECT_NE(BytesOf(folder / "desktop.ini").find("IconResource=" + WideToAnsi(kModule.wstring()) + ",1"),
            std::string::npos);
  Click(FolderIconWindow::kDefaultIcon);
  EXPECT_EQ(BytesOf(folder / "desktop.ini"), ansi);

  // A typed tip hides the cue; emptied again, the cue is back.
  SetText(window_.TipBox(), L"x");
  EXPECT_LT(InkedPixels(window_.TipBox()), cue / 4);
  SetText(window_.TipBox(), L"");
  EXPECT_EQ(InkedPixels(window_.TipBox()), cue);
}

// A drive root typed where a folder belongs: the refusal offers the drive
// icon window for that drive, which opens only on Yes.
TEST_F(FolderWindowTest, ADriveRootOffersTheDriveIconWindow) {
  struct Case {
    const wchar_t* typed;
    int button;
    wchar_t drive;
  } cases[] = {
      {L"C:\\", FolderIconWindow::kDefaultIcon, L'C'},
      {L"d:\\.", FolderIconWindow::kDefaultIcon, L'D'},
      {L"\\\\?\\C:\\", FolderIconWindow::kApply, L'C'},
      {L"C:\\Windows\\..", FolderIconWindow::kApply, L'C'},
  };
  ASSERT_TRUE(PickInLibrary(0));
  for (const Case& c : cases) {
    SetText(window_.FolderBox(), c.typed);
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
      prompts_.messages.clear();
      drives_.opened.clear();
      prompts_.messageAnswers.push_back(answer);
      Click(c.button);
      ASSERT_EQ(prompts_.messages.size(), 1u) << c.typed;
      EXPECT_EQ(prompts_.messages[0].buttons, PromptButtons::YesNo);
      EXPECT_NE(prompts_.messages[0].text.find(L"\"Hard drive icon\" window. Open it for drive " +
                                               std::wstring(1, c.drive) + L":?"),
                std::wstring::npos)
          << prompts_.messages[0].text;
      const std::vector<std::pair<HWND, wchar_t>> expected = answer == PromptAnswer::Yes
                                                                 ? std::vector{std::pair{window_.Handle(), c.drive}}
                                                                 : std::vector<std::pair<HWND, wchar_t>>{};
      EXPECT_EQ(drives_.opened, expected) << c.typed;
    }
  }
  EXPECT_TRUE(shell_.calls.empty());
  EXPECT_TRUE(changes_.empty());
}

// Apply, restore with its message answered, then presses on the body and on
// the greyed apply button: the window is still there and answers.
TEST_F(FolderWindowTest, PressesAfterApplyAndRestoreLeaveTheWindowWhole) {
  const fs::path folder = MakeFolder(L"Sequence");
  SetText(window_.FolderBox(), folder.wstring());
  ASSERT_TRUE(PickInLibrary(0));
  Click(FolderIconWindow::kApply);
  Click(FolderIconWindow::kDefaultIcon);
  ASSERT_EQ(prompts_.messages.size(), 2u);
  EXPECT_EQ(prompts_.messages[1].text, L"文件夹图标已经恢复\r\n" + folder.wstring()) << BytesOf(folder / "desktop.ini");
  ASSERT_FALSE(IsWindowEnabled(window_.Button(FolderIconWindow::kApply)));
  // A greyed button takes no mouse: a press on it reaches the window under it.
  RECT apply{};
  GetWindowRect(window_.Button(FolderIconWindow::kApply), &apply);
  MapWindowPoints(nullptr, window_.Handle(), reinterpret_cast<POINT*>(&apply), 2);
  for (const POINT at : {POINT{5, 5}, POINT{apply.left + 5, apply.top + 5}}) {
    SendMouse(window_.Handle(), WM_LBUTTONDOWN, at, MK_LBUTTON);
    SendMouse(window_.Handle(), WM_LBUTTONUP, at);
    PumpMessages();
  }
  EXPECT_TRUE(IsWindow(window_.Handle()));
  EXPECT_EQ(TextOf(window_.Handle()), L"更改文件夹图标");
  EXPECT_FALSE(fs::exists(folder / "desktop.ini"));
}

TEST_F(FolderWindowTest, AFolderChosenInTheBrowserWithAChineseName) {
  const fs::path folder = MakeFolder(L"我的图标文件夹");
  FolderResult chosen;
  chosen.confirmed = true;
  chosen.path = folder.wstring();
  prompts_.folderAnswers.push_back(chosen);
  Press(window_.BrowseButton());
  PumpMessages();
  ASSERT_EQ(prompts_.folderRequests.size(), 1u);
  EXPECT_EQ(prompts_.folderRequests[0].owner, window_.Handle());
  EXPECT_EQ(prompts_.folderRequests[0].title, L"C:\\");
  EXPECT_TRUE(prompts_.folderRequests[0].rootFolder.empty());  // the desktop
  EXPECT_TRUE(prompts_.folderRequests[0].flags & BIF_RETURNONLYFSDIRS);
  EXPECT_EQ(TextOf(window_.FolderBox()), folder.wstring());

  // A cancelled browser leaves the box as it was.
  Press(window_.BrowseButton());
  PumpMessages();
  EXPECT_EQ(TextOf(window_.FolderBox()), folder.wstring());

  ASSERT_TRUE(PickInLibrary(0));
  Click(FolderIconWindow::kApply);
  EXPECT_EQ(LastMessage(), L"文件夹图标已经更改\r\n" + folder.wstring());
  wchar_t read[MAX_PATH] = {};
  GetPrivateProfileStringW(L".ShellClassInfo", L"iconfile", L"", read, MAX_PATH, (folder / L"desktop.ini").c_str());
  EXPECT_EQ(read, kModule.wstring());
  EXPECT_EQ(AttributesOf(folder), DWORD{FILE_ATTRIBUTE_SYSTEM});
  Click(FolderIconWindow::kDefaultIcon);
  EXPECT_EQ(LastMessage(), L"文件夹图标已经恢复\r\n" + folder.wstring());
  EXPECT_FALSE(fs::exists(folder / L"desktop.ini"));
}

TEST_F(FolderWindowTest, RefusalsShowTheirMessageAndTouchNothing) {
  const fs::path folder = MakeFolder(L"Refused");
  WriteBytes(folder / "desktop.ini", "[x]\r\ny=1\r\n");

  // Change icon with an empty folder box opens nothing.
  SetText(window_.FolderBox(), L"");
  EXPECT_FALSE(PickInLibrary(0));
  EXPECT_FALSE(IsWindowEnabled(window_.Button(FolderIconWindow::kApply)));

  // The library closed without a pick: apply has no icon to write.
  SetText(window_.FolderBox(), folder.wstring());
  ASSERT_TRUE(PickInLibrary(-1));
  EXPECT_TRUE(window_.PendingIconFile().empty());
  Click(FolderIconWindow::kApply);
  EXPECT_EQ(LastMessage(), L"Select a icon");
  EXPECT_EQ(prompts_.messages.back().icon, PromptIcon::Error);

  ASSERT_TRUE(PickInLibrary(1));
  // A pasted path longer than the classic limit stays whole in the box, and is refused.
  const std::wstring tooLong = folder.wstring() + L"\\" + std::wstring(300 - folder.wstring().size() - 1, L'x');
  struct Case {
    std::wstring folderText;
    int button;
    const wchar_t* says;
  } cases[] = {
      {L"C:\\", FolderIconWindow::kApply, L"Select a valied folder"},
      {L"C:\\.", FolderIconWindow::kApply, L"root folder of a drive"},
      {(folder / "missing").wstring(), FolderIconWindow::kApply, L"Could not find the folder"},
      {tooLong, FolderIconWindow::kApply, L"too long"},
      // Restore deletes nothing outside a folder that exists.
      {L"", FolderIconWindow::kDefaultIcon, L"Select a valied folder"},
      {L"C:\\", FolderIconWindow::kDefaultIcon, L"Select a valied folder"},
      {L"\\\\?\\C:\\", FolderIconWindow::kDefaultIcon, L"root folder of a drive"},
      {(folder / "missing").wstring(), FolderIconWindow::kDefaultIcon, L"Could not find the folder"},
      {(folder / "desktop.ini").wstring(), FolderIconWindow::kDefaultIcon, L"Could not use"},
      {tooLong, FolderIconWindow::kDefaultIcon, L"too long"},
  };
  for (const Case& c : cases) {
    prompts_.messages.clear();
    SetText(window_.FolderBox(), c.folderText);
    EXPECT_EQ(TextOf(window_.FolderBox()), c.folderText) << "never cut";
    Click(c.button);
    ASSERT_EQ(prompts_.messages.size(), 1u) << c.folderText;
    EXPECT_NE(prompts_.messages[0].text.find(c.says), std::wstring::npos) << prompts_.messages[0].text;
    // A drive root is offered the drive icon window (and refused here); anything else is an error.
    const bool root = DriveRootNamed(c.folderText).has_value();
    EXPECT_EQ(prompts_.messages[0].icon, root ? PromptIcon::Question : PromptIcon::Error) << c.folderText;
  }
  EXPECT_TRUE(drives_.opened.empty());
  EXPECT_EQ(BytesOf(folder / "desktop.ini"), "[x]\r\ny=1\r\n");
  EXPECT_TRUE(shell_.calls.empty());
  EXPECT_TRUE(changes_.empty());
  EXPECT_TRUE(IsWindowEnabled(window_.Button(FolderIconWindow::kApply)));  // a refused restore is no restore
}

}  // namespace
}  // namespace quenby::desktop
