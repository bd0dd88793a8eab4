// The icon library window under Xvfb: loading files of every kind, the list,
// the grid's selection and scrolling, export, properties and the hand-off.
#include "library/win/icon_library_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <map>
#include <dlgs.h>
#include <shellapi.h>
#include <shlobj.h>
#include <string>

#include "icons/tests/canvas.h"
#include "icons/tests/ico_bytes.h"
#include "icons/tests/module_bytes.h"
#include "icons/core/ico_format.h"
#include "library/core/best_image.h"
#include "library/core/library_texts.h"
#include "library/win/icon_transfer.h"
#include "dialogs/win/system_dialog_prompts.h"
#include "library/win/export_all_question.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/controls.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

using namespace quenby::testing;

const std::filesystem::path kData = BinaryPath("icons/tests/data");
const std::filesystem::path kModule = kData / "icons_test_module.dll";

class RecordingRequester : public IconPickRequester {
 public:
  void TakeIcon(const PickedIcon& icon) override {
    taken.push_back(icon);
    log.push_back("take");
  }
  void AfterIconTaken() override { log.push_back("after"); }
  void PickerClosed() override { log.push_back("closed"); }
  std::vector<PickedIcon> taken;
  std::vector<std::string> log;
};

FileDialogResult Chosen(const std::wstring& file) {
  FileDialogResult result;
  result.confirmed = true;
  result.fileName = file;
  return result;
}

FolderResult ChosenFolder(const std::wstring& folder) {
  FolderResult result;
  result.confirmed = true;
  result.path = folder;
  return result;
}

// The user's pictures folder, where exports start when nothing better is known.
std::wstring PicturesFolder() {
  wchar_t pictures[MAX_PATH]{};
  if (SHGetFolderPathW(nullptr, CSIDL_MYPICTURES, nullptr, 0, pictures) != S_OK) return {};
  return pictures;
}

// Every file below a folder, as paths relative to it.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder));
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LibraryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default collection is the test module, so that every window opens fast.
    std::ofstream(folder_.Path() / "config.ini")
        << "[MAINCFG]\r\ncollection0=" << Narrow(kModule.wstring()) << "\r\ncollection1=missing.dll\r\n";
    Open(&requester_);
  }
  void TearDown() override {
    if (library_) library_->Destroy();
  }
  void Open(IconPickRequester* requester) {
    if (library_) library_->Destroy();
    library_ = std::make_unique<IconLibraryWindow>(requester);
    ASSERT_TRUE(library_->Create(nullptr));
    library_->Show(SW_SHOWNOACTIVATE);
    PumpMessages();
  }
  std::vector<std::wstring> ListTexts(int column = 0) const {
    ListViewControl list(library_->IconList());
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list.ItemText(i, column));
    return texts;
  }
  std::filesystem::path Copy(const std::filesystem::path& from, const std::string& name) {
    const auto to = folder_.Path() / name;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  // Client point of the middle of a grid cell's image.
  POINT CellPoint(int cell) {
    const GridLayout& layout = library_->Grid().Layout();
    const auto i = static_cast<std::size_t>(cell - 1);
    return {20, layout.tops[i] + layout.heights[i] / 2 - library_->Grid().ScrollPosition()};
  }
  void Click(int cell, WPARAM keys = 0) {
    SendMouse(library_->Grid().Handle(), WM_LBUTTONDOWN, CellPoint(cell), MK_LBUTTON | keys);
    SendMouse(library_->Grid().Handle(), WM_LBUTTONUP, CellPoint(cell), keys);
  }
  std::vector<int> GridSelected() {
    std::vector<int> cells;
    for (int i = 1; i <= library_->Grid().ItemCount(); ++i) {
      if (library_->Grid().Selected(i)) cells.push_back(i);
    }
    return cells;
  }
  void SelectIcon(int item) {
    ListViewControl(library_->IconList()).Select(item);
    PumpMessages();
  }

  ComApartment com_;  // as in Tessera: the imaging library needs it
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};
  ScriptedPrompts prompts_;
  RecordingRequester requester_;
  std::unique_ptr<IconLibraryWindow> library_;
};

TEST_F(LibraryWindowTest, OpensTheDefaultCollectionWithItsIcons) {
  EXPECT_EQ(TextOf(library_->Handle()), L"Quenby图标库");
  EXPECT_EQ(library_->PathLine(), kModule.wstring());
  EXPECT_EQ(library_->CountLine(), L"Count: 4");
  ASSERT_EQ(library_->IconCount(), 4);
  auto texts = ListTexts();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"1", L"101", L"2", L"MAINICON"}));
  ListViewControl list(library_->IconList());
  for (int i = 0; i < list.Count(); ++i) {
    const int n = static_cast<int>(list.ItemData(i));
    EXPECT_EQ(n, i + 1);  // the item of key "C" + n shows icon n
    EXPECT_EQ(list.ItemText(i, 0), Widen(ListItemText(library_->IconAt(n))));
    EXPECT_EQ(list.ItemText(i, 1), std::to_wstring(library_->IconAt(n).ImageCount()));
  }
  // Item 1 is selected and shown in the grid.
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(library_->SelectedIndexText(), L" 0");
  EXPECT_EQ(library_->Grid().ItemCount(), library_->IconAt(1).ImageCount());
  EXPECT_TRUE(library_->FileMenu()[kFileSave].enabled);
  EXPECT_TRUE(library_->FileMenu()[kFileSaveAll].enabled);
  EXPECT_TRUE(library_->ContextMenu()[kContextProperties].enabled);
}

TEST_F(LibraryWindowTest, LoadsEveryKindOfFile) {
  struct Case {
    std::filesystem::path file;
    std::wstring pathLine;
    int icons;
  };
  const auto ico = Copy(kData / "four_bit.ico", "four.ico");
  const auto bare = Copy(kData / "four_bit.ico", "icons");  // no extension: an .ico file
  const auto text = folder_.Path() / "notes.txt";
  std::ofstream(text) << "not an icon";
  const auto fakeModule = folder_.Path() / "fake.dll";
  std::ofstream(fakeModule) << "not a module";
  const std::vector<Case> cases{
      {ico, ico.wstring(), 1},
      {bare, bare.wstring(), 1},
      {text, L"", 0},
      {BinaryPath("library/tests/data/library_no_icons_module.dll"), L"No icon resources loaded.", 0},
      {kData / "icons_empty_module.dll", L"No icon resources loaded.", 0},  // no resources at all
      {fakeModule, L"", 0},
      {kModule, kModule.wstring(), 4},
  };
  for (const Case& c : cases) {
    library_->LoadIconFile(c.file);
    EXPECT_EQ(library_->PathLine(), c.pathLine) << c.file;
    EXPECT_EQ(library_->IconCount(), c.icons) << c.file;
    EXPECT_EQ(ListViewControl(library_->IconList()).Count(), c.icons) << c.file;
    if (c.icons == 0) {
      EXPECT_EQ(library_->CountLine(), L"");
      EXPECT_EQ(library_->Grid().ItemCount(), 0);
      EXPECT_FALSE(library_->FileMenu()[kFileSave].enabled);
    }
  }
  library_->LoadIconFile(ico);
  EXPECT_EQ(ListTexts(), (std::vector<std::wstring>{ico.wstring()}));
  EXPECT_EQ(library_->CountLine(), L"Count: 1");
  EXPECT_FALSE(library_->FileMenu()[kFileSaveAll].enabled);  // Save All needs two icons
}

// Whether the picture the list shows for `item` draws anything over white.
bool PictureShows(HWND list, int item) {
  LVITEMW asked{};
  asked.mask = LVIF_IMAGE;
  asked.iItem = item;
  if (!ListView_GetItem(list, &asked) || asked.iImage < 0) return false;
  const int index = asked.iImage;
  HIMAGELIST images = ListView_GetImageList(list, LVSIL_NORMAL);
  int width = 0;
  int height = 0;
  ImageList_GetIconSize(images, &width, &height);
  Canvas canvas(width, height, RGB(255, 255, 255));
  ImageList_Draw(images, index, canvas.dc(), 0, 0, ILD_TRANSPARENT);
  GdiFlush();
  return !canvas.AllPixelsAre(Rgb(255, 255, 255));
}

// Modules whose groups or images lie: every group keeps its place in the list
// (a hand-off names a group by it), groups that cannot be read have no
// images, and only images that pass the check are drawn.
TEST_F(LibraryWindowTest, ModulesWithLyingGroupsAndImagesListEveryGroupAndDrawOnlySoundImages) {
  struct Case {
    std::filesystem::path module;
    std::vector<std::wstring> names, imageCounts;
    std::vector<bool> pictures;
  };
  const std::vector<Case> cases = {
      // 2: a sound image and one claiming 32 bits over 4-bit rows; 3: that one
      // alone; 4: entry sizes that lie; 5: a PNG cut inside its IHDR chunk;
      // 6: a header claiming a width of 2^30 (see bad_images_module.rc).
      {kData / "icons_bad_images_module.dll",
       {L"1", L"2", L"3", L"4", L"5", L"6"},
       {L"2", L"2", L"1", L"0", L"1", L"1"},
       {true, true, false, false, false, false}},
      // Only groups 6 and 8 are sound (see broken_module.rc).
      {kData / "icons_broken_module.dll",
       {L"1", L"3", L"4", L"5", L"6", L"7", L"8"},
       {L"0", L"0", L"0", L"0", L"1", L"0", L"3"},
       {false, false, false, false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module.filename().string());
    library_->LoadIconFile(c.module);
    EXPECT_EQ(library_->PathLine(), c.module.wstring());
    EXPECT_EQ(library_->CountLine(), L"Count: " + std::to_wstring(c.names.size()));
    EXPECT_EQ(ListTexts(), c.names);
    EXPECT_EQ(ListTexts(1), c.imageCounts);
    std::vector<bool> pictures;
    for (int i = 0; i < library_->IconCount(); ++i) pictures.push_back(PictureShows(library_->IconList(), i));
    EXPECT_EQ(pictures, c.pictures);
  }

  // A group that cannot be read says why while it is selected; a sound one gives the hint back.
  SelectIcon(4);
  const std::wstring hint = library_->HintLine();
  EXPECT_EQ(hint.find(L"cannot be read"), std::wstring::npos);
  SelectIcon(0);
  EXPECT_EQ(library_->HintLine(), L"This icon cannot be read: icon 11 is shorter than the group says.");
  SelectIcon(6);
  EXPECT_EQ(library_->HintLine(), hint);

  // In the grid the lying image's cell is empty, with its size; the sound one is drawn.
  library_->LoadIconFile(kData / "icons_bad_images_module.dll");
  SelectIcon(1);
  ImageGrid& grid = library_->Grid();
  ASSERT_EQ(grid.ItemCount(), 2);
  EXPECT_TRUE(grid.HasPicture(1));
  EXPECT_FALSE(grid.HasPicture(2));
  EXPECT_EQ(grid.Layout().heights[1], grid.TextHeight() + 16 + 6);
  for (int item : {2, 4, 5}) {
    SCOPED_TRACE(item);
    SelectIcon(item);
    ASSERT_EQ(grid.ItemCount(), 1);
    EXPECT_FALSE(grid.HasPicture(1));
    EXPECT_EQ(grid.Layout().heights[0], grid.TextHeight() + (item == 4 ? 32 : 16) + 6);
  }
}

// A module cut short is refused before the system reads it, and the path line says why.
TEST_F(LibraryWindowTest, ADamagedModuleSaysWhyInThePathLine) {
  const Bytes module = ReadFile(kModule);
  const auto cut = folder_.Path() / "cut.dll";
  const auto cutAt = static_cast<std::ptrdiff_t>(MapModule(module).resourceRoot + 20);
  WriteFile(cut, Bytes(module.begin(), module.begin() + cutAt));
  library_->LoadIconFile(cut);
  EXPECT_EQ(library_->PathLine(),
            L"The module is damaged or truncated: its resource section runs past the end of the file.");
  EXPECT_EQ(library_->CountLine(), L"");
  EXPECT_EQ(library_->IconCount(), 0);
  EXPECT_EQ(ListViewControl(library_->IconList()).Count(), 0);
  EXPECT_EQ(library_->Grid().ItemCount(), 0);
  EXPECT_FALSE(library_->FileMenu()[1].enabled);
}

TEST_F(LibraryWindowTest, RecentFilesFillTheFileMenu) {
  const auto ico = Copy(kData / "four_bit.ico", "four.ico");
  library_->LoadIconFile(ico);
  const MenuModel& file = library_->FileMenu();
  EXPECT_TRUE(file[kFileRecentSeparator].visible);
  EXPECT_EQ(file[kFileFirstRecent].caption, L"&1) " + ico.wstring());
  EXPECT_TRUE(file[kFileFirstRecent].checked);
  EXPECT_EQ(file[kFileFirstRecent + 1].caption, L"&2) " + kModule.wstring());
  EXPECT_FALSE(file[kFileFirstRecent + 1].checked);
  EXPECT_FALSE(file[kFileFirstRecent + 2].visible);
  library_->RunCommand(static_cast<int>(file.Id(kFileFirstRecent + 1)));  // recent item 2
  EXPECT_EQ(library_->PathLine(), kModule.wstring());
  EXPECT_EQ(file[kFileFirstRecent].caption, L"&1) " + kModule.wstring());
}

TEST_F(LibraryWindowTest, ListPicturesFollowTheScreenDepth) {
  icons::IconFile icon;
  icon.AddImages(48, 48, 4);
  icon.AddImages(48, 48, 8);
  icon.AddImages(32, 32, 32);
  const auto file = folder_.Path() / "depths.ico";
  icon.SaveIcon(file);
  library_->PreferManyColours(true);
  library_->LoadIconFile(file);
  EXPECT_EQ(library_->ListPictureImages(), (std::vector<int>{2}));
  library_->PreferManyColours(false);
  library_->LoadIconFile(file);
  EXPECT_EQ(library_->ListPictureImages(), (std::vector<int>{1}));
}

// The 256-pixel PNG image is drawn whole, scaled to the cell where the grid
// is narrower than it (at 96 DPI), at its size where it fits (at 144 DPI);
// its caption keeps its true size.
TEST_F(LibraryWindowTest, GridShowsPngImagesAt256Whole) {
  library_->LoadIconFile(kData / "alpha.ico");
  ImageGrid& grid = library_->Grid();
  ASSERT_EQ(grid.ItemCount(), 2);
  EXPECT_TRUE(grid.HasPicture(1));
  EXPECT_TRUE(grid.HasPicture(2));  // drawn from its PNG data
  library_->Show(SW_SHOWNORMAL);
  for (const UINT dpi : {96u, 144u}) {
    SCOPED_TRACE(dpi);
    if (dpi != library_->Dpi()) ChangeDpi(*library_, dpi);
    RECT client{};
    GetClientRect(grid.Handle(), &client);
    const int drawn = grid.Layout().heights[1] - grid.TextHeight() - 6;
    const bool barShown = GetWindowLongW(grid.Handle(), GWL_STYLE) & WS_VSCROLL;
    const int cellWidth = static_cast<int>(client.right) -
                          (barShown ? 0 : GetSystemMetricsForDpi(SM_CXVSCROLL, dpi));  // room kept for the bar
    EXPECT_EQ(drawn, std::min(256, cellWidth - 6));
    EXPECT_LE(drawn, static_cast<int>(client.right) - 6);
    if (dpi == 144) {
      EXPECT_EQ(drawn, 256);  // room enough for the image itself
    }
    RedrawWindow(library_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreenshot({library_->Handle()}, "library_grid_256_" + std::to_string(dpi) + ".bmp");
  }
}

TEST_F(LibraryWindowTest, GridSelectionByMouseAndKeys) {
  SelectIcon(3);  // named groups come first: MAINICON, 1, 2, then 101 with 48, 16 and 24 pixels
  ImageGrid& grid = library_->Grid();
  ASSERT_EQ(grid.ItemCount(), 3);
  EXPECT_EQ(library_->SelectedIndexText(), L" 3");
  Click(1);
  EXPECT_EQ(GridSelected(), (std::vector<int>{1}));
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_TRUE(library_->EditMenu()[kEditSelectAll].enabled);
  Click(3, MK_SHIFT);
  EXPECT_EQ(GridSelected(), (std::vector<int>{1, 2, 3}));
  Click(2, MK_CONTROL);
  EXPECT_EQ(GridSelected(), (std::vector<int>{1, 3}));
  PressKey(grid.Handle(), VK_UP);
  EXPECT_EQ(GridSelected(), (std::vector<int>{1}));
  PressKey(grid.Handle(), VK_SPACE);
  EXPECT_EQ(GridSelected(), (std::vector<int>{}));
  // A right press is raised to the window (which pops up its menu) and selects nothing.
  std::vector<int> buttons;
  grid.onGridMouseDown = [&](int button, int, int, int) { buttons.push_back(button); };
  SendMouse(grid.Handle(), WM_RBUTTONDOWN, CellPoint(3), MK_RBUTTON);
  EXPECT_EQ(buttons, (std::vector<int>{kRightButton}));
  EXPECT_EQ(GridSelected(), (std::vector<int>{}));
  library_->RunCommand(static_cast<int>(library_->EditMenu().Id(kEditSelectAll)));
  EXPECT_EQ(GridSelected(), (std::vector<int>{1, 2, 3}));
  library_->RunCommand(static_cast<int>(library_->EditMenu().Id(kEditInvertSelection)));
  EXPECT_EQ(GridSelected(), (std::vector<int>{}));
  // A press on the line between two cells selects nothing.
  SendMouse(grid.Handle(), WM_LBUTTONDOWN, {20, grid.Layout().tops[1]}, MK_LBUTTON);
  EXPECT_EQ(GridSelected(), (std::vector<int>{}));
}

TEST_F(LibraryWindowTest, GridScrollsToEveryCell) {
  icons::IconFile tall;
  for (int size : {16, 32, 48, 128, 200}) tall.AddImages(size, size, 32);
  const auto file = folder_.Path() / "tall.ico";
  tall.SaveIcon(file);
  library_->LoadIconFile(file);
  ImageGrid& grid = library_->Grid();
  RECT client{};
  GetClientRect(grid.Handle(), &client);
  const int maximum = grid.Layout().total - client.bottom;
  ASSERT_GT(maximum, 0);
  EXPECT_EQ(grid.ScrollPosition(), 0);
  SendMessageW(grid.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid.ScrollPosition(), 8);
  SendMessageW(grid.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(grid.ScrollPosition(), maximum);
  SendMessageW(grid.Handle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(grid.ScrollPosition(), 0);
  Click(4);
  PressKey(grid.Handle(), VK_DOWN);  // the last cell comes into view
  EXPECT_EQ(GridSelected(), (std::vector<int>{5}));
  EXPECT_EQ(grid.ScrollPosition(), maximum);
  PressKey(grid.Handle(), VK_HOME);  // not a key of the grid
  EXPECT_EQ(grid.ScrollPosition(), maximum);
}

// Another icon's images start at the top, whatever the last one scrolled to.
TEST_F(LibraryWindowTest, SelectingAnotherIconScrollsTheGridToTheTop) {
  ImageGrid& grid = library_->Grid();
  RECT place = PlaceInParent(grid.Handle());
  SetWindowPos(grid.Handle(), nullptr, 0, 0, place.right - place.left, library_->Scale(60), SWP_NOMOVE | SWP_NOZORDER);
  SelectIcon(3);  // 101, with three images: more than 60 pixels
  SendMessageW(grid.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  ASSERT_GT(grid.ScrollPosition(), 0);
  SelectIcon(0);
  EXPECT_EQ(grid.ScrollPosition(), 0);
  SelectIcon(3);
  EXPECT_EQ(grid.ScrollPosition(), 0);
  EXPECT_EQ(HitCell(grid.Layout(), 5, grid.ScrollPosition()), 1);  // the first image shows
}

TEST_F(LibraryWindowTest, ExportsTheImagesChosenInTheGrid) {
  SelectIcon(3);
  Click(1);
  Click(3, MK_CONTROL);
  const auto out = folder_.Path() / "chosen.ico";
  prompts_.saveAnswers.push_back(Chosen(out.wstring()));
  library_->RunCommand(kExportButton);
  ASSERT_EQ(prompts_.saveRequests.size(), 1u);
  EXPECT_EQ(prompts_.saveRequests[0].filter, L"ICO File (ICO)|*.ico|PNG Images (PNG)|*.png");
  EXPECT_EQ(prompts_.saveRequests[0].defaultExtension, L"ICO");
  EXPECT_EQ(prompts_.saveRequests[0].fileName, L"101.ico");  // the icon's own name is offered
  icons::IconFile written;
  ASSERT_TRUE(written.LoadIcon(out));
  ASSERT_EQ(written.ImageCount(), 2);
  const icons::IconFile& source = library_->IconAt(4);
  EXPECT_EQ(written.ImageWidth(1), source.ImageWidth(1));
  EXPECT_EQ(written.ImageWidth(2), source.ImageWidth(3));
  EXPECT_EQ(library_->LastSaveFolder(), folder_.Path().wstring());
  EXPECT_EQ(library_->FileMenu()[kFileFirstRecent].caption, L"&1) " + out.wstring());

  // Nothing selected: every image. A 256-pixel PNG image is kept byte for byte.
  library_->LoadIconFile(kData / "alpha.ico");
  prompts_.saveAnswers.push_back(Chosen(out.wstring()));
  library_->RunCommand(static_cast<int>(library_->FileMenu().Id(kFileSave)));
  EXPECT_EQ(ReadText(out), ReadText(kData / "alpha.ico"));
}

TEST_F(LibraryWindowTest, AFailedExportSaysSoAndKeepsTheOldFile) {
  const auto locked = folder_.Path() / "no_such_folder" / "x.ico";
  prompts_.saveAnswers.push_back(Chosen(locked.wstring()));
  library_->RunCommand(kExportButton);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text.substr(0, 7), L"Error: ");
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Warning);
  EXPECT_TRUE(IsWindow(library_->Handle()));
}

// Every text a dialog shows, one per line.
std::wstring TextsOf(HWND dialog) {
  std::wstring texts;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) -> BOOL {
        if (IsWindowVisible(child) && GetWindowTextLengthW(child) > 0)
          *reinterpret_cast<std::wstring*>(data) += TextOf(child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

// Export-all asks once, before writing, how many icons go where; with files
// there already, "Yes to all" replaces them and "No to all" keeps them.
TEST_F(LibraryWindowTest, ExportAllAsksOnceForAllFiles) {
  const auto out = folder_.Path() / "all";
  std::filesystem::create_directory(out);
  const auto writeOld = [&] {
    std::ofstream(out / "2.ico") << "old 2";
    std::ofstream(out / "101.ico") << "old 101";
  };
  writeOld();
  struct Case {
    int button;
    bool replaced;
  } cases[] = {{kNoToAllButton, false}, {IDCANCEL, false}, {kYesToAllButton, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    writeOld();
    std::filesystem::remove(out / "1.ico");
    std::filesystem::remove(out / "MAINICON.ico");
    prompts_.folderAnswers.push_back(ChosenFolder(L"  " + out.wstring() + L" "));
    std::wstring texts;
    ModalDriver driver([&](HWND box) {
      texts = TextsOf(box);
      if (c.button == kNoToAllButton) SaveScreenshot({box}, "library_export_all_question.bmp");
      PostCommand(box, c.button);
    });
    library_->RunCommand(kExportAllButton);
    driver.Finish();
    ASSERT_TRUE(driver.Found());
    EXPECT_FALSE(driver.ForcedClose());
    EXPECT_NE(texts.find(L"Save 4 icons to " + out.wstring() + L"?\n"), std::wstring::npos) << Narrow(texts);
    EXPECT_NE(texts.find(L"2 of these files already exist there."), std::wstring::npos) << Narrow(texts);
    for (const wchar_t* button : {L"Yes to all\n", L"No to all\n", L"Cancel\n"})
      EXPECT_NE(texts.find(button), std::wstring::npos) << Narrow(button);
    EXPECT_TRUE(prompts_.messages.empty());  // no question per file
    EXPECT_EQ(std::filesystem::exists(out / "1.ico"), c.button != IDCANCEL);
    if (c.button == kNoToAllButton) {
      EXPECT_EQ(library_->PathLine(), L"2 icons saved to " + out.wstring() + L" (2 files that were there kept).");
    }
    EXPECT_EQ(ReadText(out / "2.ico") == "old 2", !c.replaced);
    EXPECT_EQ(ReadText(out / "101.ico") == "old 101", !c.replaced);
  }
  for (const char* name : {"1.ico", "2.ico", "101.ico", "MAINICON.ico"}) {
    icons::IconFile written;
    EXPECT_TRUE(written.LoadIcon(out / name)) << name;  // written by Yes to all
  }
  EXPECT_EQ(library_->PathLine(), L"4 icons saved to " + out.wstring() + L".");

  // With no file there, the question is Yes or No.
  const auto fresh = folder_.Path() / "fresh";
  std::filesystem::create_directory(fresh);
  for (const int button : {IDNO, IDYES}) {
    prompts_.folderAnswers.push_back(ChosenFolder(fresh.wstring()));
    std::wstring texts;
    ModalDriver driver([&](HWND box) {
      texts = TextsOf(box);
      PostCommand(box, button);
    });
    library_->RunCommand(kExportAllButton);
    driver.Finish();
    EXPECT_EQ(texts.find(L"already exist"), std::wstring::npos);
    EXPECT_NE(texts.find(L"Save 4 icons to " + fresh.wstring() + L"?\n"), std::wstring::npos) << Narrow(texts);
    EXPECT_EQ(std::filesystem::exists(fresh / "MAINICON.ico"), button == IDYES);
  }
  EXPECT_EQ(library_->LastSaveFolder(), fresh.wstring() + L"\\");
}

// The real folder browser, as the program shows it, opened again and again:
// it starts at the loaded file's folder; a folder typed into its folder box
// is where the icons go; and from then on it starts there.
TEST_F(LibraryWindowTest, ExportAllBrowserHoldsItsStartingFolderRunAfterRun) {
  dialogs::SystemDialogPrompts system;
  UiPrompts* scripted = InstallPrompts(&system);
  const auto out = folder_.Path() / L"导出";
  std::filesystem::create_directory(out);
  std::vector<std::wstring> started;
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    ModalDriver driver([&](HWND browser) {
      started.push_back(SelectedTreeText(browser));
      if (run == 0) SetWindowTextW(FindDescendant(browser, L"Edit"), out.wstring().c_str());
      PostCommand(browser, IDOK);
      HWND question = nullptr;
      WaitUntil([&] {
        question = FindWindowOf({.threadId = GetWindowThreadProcessId(browser, nullptr), .className = L"#32770"});
        return question && question != browser;
      });
      // Saved the first time; after that the files are there and the user cancels.
      if (question && question != browser) PostCommand(question, run == 0 ? IDYES : IDCANCEL);
    });
    library_->RunCommand(kExportAllButton);
    driver.Finish();
    ASSERT_TRUE(driver.Found());
    EXPECT_FALSE(driver.ForcedClose());
    EXPECT_EQ(library_->LastSaveFolder(), out.wstring() + L"\\");
  }
  InstallPrompts(scripted);
  EXPECT_EQ(started, (std::vector<std::wstring>{L"data", L"导出", L"导出", L"导出"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 4);
}

// The browser starts at the last save folder, or at first at the loaded
// file's folder; a file at a drive's root sends it to the pictures folder.
TEST_F(LibraryWindowTest, ExportAllBrowserStartsWhereTheUserLooked) {
  prompts_.folderAnswers.push_back(FolderResult{});  // cancelled: nothing asked, nothing written
  library_->RunCommand(kExportAllButton);
  ASSERT_EQ(prompts_.folderRequests.size(), 1u);
  EXPECT_EQ(prompts_.folderRequests[0].initialFolder, kModule.parent_path().wstring());
  EXPECT_EQ(prompts_.folderRequests[0].flags,
            static_cast<UINT>(BIF_EDITBOX | BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE));

  const std::filesystem::path atRoot = L"C:\\quenby library root test.ico";
  std::filesystem::copy_file(kData / "four_bit.ico", atRoot, std::filesystem::copy_options::overwrite_existing);
  library_->LoadIconFile(atRoot);
  library_->RunCommand(kExportAllButton);
  std::filesystem::remove(atRoot);
  ASSERT_EQ(prompts_.folderRequests.size(), 2u);
  EXPECT_EQ(prompts_.folderRequests[1].initialFolder, PicturesFolder());

  // One icon from an .ico file: named after its file, written without a question.
  const auto ico = folder_.Path() / L"four bit 图标.ico";
  std::filesystem::copy_file(kData / "four_bit.ico", ico);
  library_->LoadIconFile(ico);
  const auto out = folder_.Path() / "out";
  std::filesystem::create_directory(out);
  prompts_.folderAnswers.push_back(ChosenFolder(out.wstring()));
  library_->RunCommand(kExportAllButton);
  EXPECT_EQ(ReadText(out / L"four bit 图标.ico"), ReadText(ico));
  EXPECT_FALSE(std::filesystem::exists(out / ".ico"));
  EXPECT_TRUE(prompts_.messages.empty());
  prompts_.folderAnswers.push_back(FolderResult{});
  library_->RunCommand(kExportAllButton);
  EXPECT_EQ(prompts_.folderRequests.back().initialFolder, out.wstring() + L"\\");

  // Exported again: the one file there is asked about as before.
  prompts_.folderAnswers.push_back(ChosenFolder(out.wstring()));
  prompts_.messageAnswers = {PromptAnswer::No};
  library_->RunCommand(kExportAllButton);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text,
            L"File " + (out / L"four bit 图标.ico").wstring() + L" already exists, do you want to delete it?");
  EXPECT_EQ(prompts_.messages[0].buttons, PromptButtons::YesNoCancel);
}

// A module whose group names are paths and devices: export-all writes one
// file per group, every one inside the folder chosen, none to a device.
TEST_F(LibraryWindowTest, ExportAllOfHostileGroupNamesStaysInTheChosenFolder) {
  library_->LoadIconFile(BinaryPath("library/tests/data/library_hostile_names_module.dll"));
  ASSERT_EQ(library_->IconCount(), 9);
  const auto out = folder_.Path() / "a" / "b" / "c";
  std::filesystem::create_directories(out);
  const std::vector<std::filesystem::path> before = FilesBelow(folder_.Path());
  prompts_.folderAnswers.push_back(ChosenFolder(out.wstring()));
  ModalDriver driver([&](HWND box) { PostCommand(box, IDYES); });
  library_->RunCommand(kExportAllButton);
  driver.Finish();
  ASSERT_TRUE(driver.Found());

  std::vector<std::filesystem::path> written = FilesBelow(out);
  const std::vector<std::filesystem::path> expected = {
      L"._._._PWNED.ico", L"._._PWNED2.ico", L"A_B_C_____.ico", L"C__WINDOWS_TEMP_ABSOLUTE.ico",
      L"NAME (2).ico",    L"NAME.ico",       L"_CON.ico",       L"_LPT1.ICO.ico",
      L"icon.ico"};
  EXPECT_EQ(written, expected);
  for (const auto& name : written) {
    icons::IconFile icon;
    EXPECT_TRUE(icon.LoadIcon(out / name)) << name;
  }
  // Nothing anywhere else: the temporary folder holds what it held, plus the export.
  std::vector<std::filesystem::path> after = FilesBelow(folder_.Path());
  std::vector<std::filesystem::path> outside;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(outside));
  EXPECT_EQ(outside.size(), expected.size());
  for (const auto& file : outside) EXPECT_EQ(file.parent_path(), std::filesystem::path(L"a\\b\\c")) << file;
  EXPECT_FALSE(std::filesystem::exists(L"C:\\Windows\\Temp\\ABSOLUTE.ico"));
  EXPECT_EQ(library_->PathLine(), L"9 icons saved to " + out.wstring() + L".");

  // The clipboard's file of such a group lies in the transfer folder, safely named.
  const std::vector<std::wstring> texts = ListTexts();
  SelectIcon(static_cast<int>(std::find(texts.begin(), texts.end(), L"..\\..\\..\\PWNED") - texts.begin()));
  library_->RunCommand(kCopyIconCommand);
  ASSERT_TRUE(OpenClipboard(nullptr));
  wchar_t copied[MAX_PATH] = {};
  DragQueryFileW(static_cast<HDROP>(GetClipboardData(CF_HDROP)), 0, copied, MAX_PATH);
  CloseClipboard();
  EXPECT_EQ(std::filesystem::path(copied), TransferFolder() / L"._._._PWNED.ico");
}

// A system folder is asked about again (Enter keeps it untouched), a folder
// that cannot be written is refused, and the browser then starts at the
// user's pictures; a file loaded from a system folder never makes it start there.
TEST_F(LibraryWindowTest, ExportAllAsksAgainBeforeASystemFolder) {
  wchar_t windows[MAX_PATH]{};
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::filesystem::path system = std::filesystem::path(windows) / L"Temp" / L"quenby export test";
  std::filesystem::create_directories(system);
  const auto inSystem = system / L"module.dll";
  std::filesystem::copy_file(kModule, inSystem, std::filesystem::copy_options::overwrite_existing);
  library_->LoadIconFile(inSystem);
  ASSERT_EQ(library_->IconCount(), 4);

  prompts_.folderAnswers = {ChosenFolder(system.wstring()), ChosenFolder((folder_ / L"missing").wstring()),
                            FolderResult{}};
  prompts_.messageAnswers = {PromptAnswer::No, PromptAnswer::Ok};
  library_->RunCommand(kExportAllButton);
  ASSERT_EQ(prompts_.folderRequests.size(), 3u);
  EXPECT_EQ(prompts_.folderRequests[0].initialFolder, PicturesFolder());
  EXPECT_EQ(prompts_.folderRequests[1].initialFolder, PicturesFolder());
  ASSERT_EQ(prompts_.messages.size(), 2u);
  EXPECT_EQ(prompts_.messages[0].text,
            system.wstring() + L" is a folder of Windows or of installed programs. Save the icons there anyway?");
  EXPECT_EQ(prompts_.messages[0].buttons, PromptButtons::YesNoCancel);
  EXPECT_TRUE(prompts_.messages[0].secondButtonDefault);
  EXPECT_EQ(prompts_.messages[1].text.find(L"The icons cannot be saved to " + (folder_ / L"missing").wstring()), 0u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(system), {}), 1);  // the module alone

  // Yes: the user meant it.
  prompts_.folderAnswers = {ChosenFolder(system.wstring())};
  prompts_.messageAnswers = {PromptAnswer::Yes};
  ModalDriver driver([&](HWND box) { PostCommand(box, IDYES); });
  library_->RunCommand(kExportAllButton);
  driver.Finish();
  EXPECT_TRUE(std::filesystem::exists(system / L"MAINICON.ico"));
  EXPECT_EQ(library_->PathLine(), L"4 icons saved to " + system.wstring() + L".");
  library_->LoadIconFile(kModule);
  std::filesystem::remove_all(system);
}

// Export as PNG: one image to the file chosen, several beside it named by
// their size; a PNG image leaves byte for byte, a bitmap as 32-bit RGBA.
TEST_F(LibraryWindowTest, ExportsTheChosenImagesAsPngFiles) {
  library_->LoadIconFile(kData / "alpha.ico");
  const icons::IconFile& icon = library_->IconAt(1);
  FileDialogResult png = Chosen((folder_ / L"alpha.ico").wstring());
  png.filterIndex = 2;
  prompts_.saveAnswers.push_back(png);
  library_->RunCommand(kExportButton);
  std::vector<std::filesystem::path> written = FilesBelow(folder_.Path());
  written.erase(std::remove_if(written.begin(), written.end(), [](const auto& f) { return f.extension() != L".png"; }),
                written.end());
  ASSERT_EQ(written.size(), static_cast<std::size_t>(icon.ImageCount()));
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    const std::wstring name =
        L"alpha " + std::to_wstring(ShownWidth(icon, i)) + L"x" + std::to_wstring(ShownHeight(icon, i));
    const auto file =
        std::find_if(written.begin(), written.end(), [&](const auto& f) { return f.wstring().starts_with(name); });
    ASSERT_NE(file, written.end()) << Narrow(name);
    const std::string bytes = ReadText(folder_.Path() / *file);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    const auto block = icon.ImageData(i);
    if (icons::IsPngBlock(block)) {
      EXPECT_EQ(bytes, std::string(block.begin(), block.end()));
    }
  }

  // One image chosen in the grid: it goes to the name chosen.
  Click(1);
  FileDialogResult one = Chosen((folder_ / L"one").wstring());
  one.filterIndex = 2;
  prompts_.saveAnswers.push_back(one);
  library_->RunCommand(kExportButton);
  const std::string bytes = ReadText(folder_ / L"one.png");
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
  // IHDR: width, height, 8 bits, colour type 6 (RGBA) for a bitmap image.
  const auto u32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(static_cast<int>(u32(16)), ShownWidth(icon, 1));
  EXPECT_EQ(static_cast<int>(u32(20)), ShownHeight(icon, 1));
  if (!icons::IsPngBlock(icon.ImageData(1))) {
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 6);
  }
}

// The real save dialog, as the program shows it: in the middle of the
// library, offering the icon's own name; the PNG choice of its type list
// writes PNG files, whatever extension the name was given.
TEST_F(LibraryWindowTest, SaveDialogOffersTheIconsNameAndSavesPngWhenChosen) {
  dialogs::SystemDialogPrompts system;
  UiPrompts* scripted = InstallPrompts(&system);
  library_->Show(SW_SHOWNORMAL);
  SetWindowPos(library_->Handle(), HWND_TOP, 30, 30, 0, 0, SWP_NOSIZE);
  SelectIcon(3);  // 101, three images
  Click(2);
  const auto out = folder_.Path() / L"保存";
  std::filesystem::create_directory(out);
  std::wstring offered;
  int offCentre = -1;
  ModalDriver driver([&](HWND dialog) {
    offered = NameBoxText(dialog);
    RECT box{};
    RECT owner{};
    GetWindowRect(dialog, &box);
    GetWindowRect(library_->Handle(), &owner);
    offCentre = std::abs((box.left + box.right) - (owner.left + owner.right)) / 2 +
                std::abs((box.top + box.bottom) - (owner.top + owner.bottom)) / 2;
    SaveScreenshot({library_->Handle(), dialog}, "library_save_dialog.bmp");
    HWND types = GetDlgItem(dialog, cmb1);
    SendMessageW(types, CB_SETCURSEL, 1, 0);
    // As a pick from the list notifies.
    for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification), reinterpret_cast<LPARAM>(types));
    }
    SetNameBox(dialog, (out / L"chosen").wstring());
    PostCommand(dialog, IDOK);
  });
  library_->RunCommand(kExportButton);
  driver.Finish();
  InstallPrompts(scripted);
  ASSERT_TRUE(driver.Found());
  EXPECT_FALSE(driver.ForcedClose());
  EXPECT_EQ(offered, L"101.ico");
  EXPECT_LE(offCentre, 2);
  // One image chosen: one PNG, named as chosen with the type's extension.
  EXPECT_EQ(FilesBelow(out), (std::vector<std::filesystem::path>{L"chosen.png"}));
  EXPECT_EQ(ReadText(out / L"chosen.png").substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(LibraryWindowTest, PropertiesAndTheirRefusals) {
  SelectIcon(3);
  library_->RunCommand(static_cast<int>(library_->FileMenu().Id(kFileProperties)));
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, Widen(PropertiesText(library_->IconAt(4))));
  EXPECT_EQ(prompts_.messages[0].text.substr(0, 9), L"Icon 101 ");
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Information);

  library_->LoadIconFile(kData / "icons_empty_module.dll");
  library_->RunCommand(static_cast<int>(library_->ContextMenu().Id(kContextProperties)));
  library_->RunCommand(kExportButton);
  ASSERT_EQ(prompts_.messages.size(), 3u);
  EXPECT_EQ(prompts_.messages[1].text, L"There are no icon resources to view properties for.");
  EXPECT_EQ(prompts_.messages[2].text, L"No Icon resources to save.");
}

NMITEMACTIVATE DoubleClickOn(HWND list, int item) {
  NMITEMACTIVATE activate{};
  activate.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(NM_DBLCLK)};
  activate.iItem = item;
  return activate;
}

TEST_F(LibraryWindowTest, DoubleClickHandsTheIconToTheRequester) {
  SelectIcon(2);
  NMITEMACTIVATE activate = DoubleClickOn(library_->IconList(), 2);
  SendMessageW(library_->Handle(), WM_NOTIFY, activate.hdr.idFrom, reinterpret_cast<LPARAM>(&activate));
  ASSERT_EQ(requester_.taken.size(), 1u);
  EXPECT_EQ(requester_.taken[0].location, kModule.wstring() + L",2");
  EXPECT_EQ(requester_.taken[0].indexText, L" 2");
  PumpMessages();
  EXPECT_FALSE(IsWindow(library_->Handle()));
  EXPECT_EQ(requester_.log, (std::vector<std::string>{"take", "closed", "after"}));
}

// A folder searched for icons: every icon below it listed with its file,
// drawn, shown in the grid, copied and handed on by its own file and place.
TEST_F(LibraryWindowTest, ScansAFolderAndUsesWhatItFinds) {
  TempFolder tree;
  std::filesystem::create_directories(tree / "sub");
  std::filesystem::copy_file(kData / "four_bit.ico", tree / "a.ico");
  std::filesystem::copy_file(kModule, tree / "sub" / "module.dll");
  std::filesystem::copy_file(kData / "ne" / "library.icl", tree / "sub" / "library.icl");
  std::ofstream(tree / "cut.dll") << "MZ but nothing more";
  prompts_.folderAnswers.push_back(ChosenFolder(tree.Path().wstring()));
  library_->RunCommand(kScanFolderCommand);
  const std::wstring done = L"8 icons in 4 files of " + tree.Path().wstring() + L" (1 file could not be read).";
  for (int i = 0; i < 1000 && library_->PathLine() != done; ++i) {
    PumpMessages();
    Sleep(10);
  }
  ASSERT_EQ(library_->PathLine(), done);
  EXPECT_EQ(library_->CountLine(), L"Count: 8");
  // Found icons are read on a thread of their own: asked for as the list
  // shows them, drawn once read.
  const auto settle = [&] {
    for (int i = 0; i < 500 && library_->ReadingFoundIcons(); ++i) {
      PumpMessages();
      Sleep(10);
    }
    PumpMessages();
  };
  for (int i = 0; i < library_->IconCount(); ++i) PictureShows(library_->IconList(), i);
  settle();
  auto texts = ListTexts();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts,
            (std::vector<std::wstring>{L"1\nlibrary.icl", L"1\nmodule.dll", L"101\nmodule.dll", L"2\nlibrary.icl",
                                       L"2\nmodule.dll", L"FOLDER\nlibrary.icl", L"MAINICON\nmodule.dll", L"a.ico"}));
  for (int i = 0; i < library_->IconCount(); ++i) EXPECT_TRUE(PictureShows(library_->IconList(), i)) << i;
  PumpMessages();
  EXPECT_TRUE(SaveScreenshot({library_->Handle()}, "library_scanned_folder_96.bmp"));
  RECT frame{};
  GetWindowRect(library_->Handle(), &frame);
  // The window as large as at 144 DPI, near the screen's corner.
  RECT suggested{20, 20, 20 + (frame.right - frame.left) * 3 / 2, 20 + (frame.bottom - frame.top) * 3 / 2};
  SendMessageW(library_->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  SetWindowPos(library_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  for (int i = 0; i < 10; ++i) {
    PumpMessages();
    Sleep(10);
  }
  RedrawWindow(library_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  for (int i = 0; i < library_->IconCount(); ++i) PictureShows(library_->IconList(), i);
  settle();
  RedrawWindow(library_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  for (int i = 0; i < library_->IconCount(); ++i) EXPECT_TRUE(PictureShows(library_->IconList(), i)) << i;
  EXPECT_TRUE(SaveScreenshot({library_->Handle()}, "library_scanned_folder_144.bmp"));

  // The icon named FOLDER is the third group of library.icl.
  const std::vector<std::wstring> inListOrder = ListTexts();
  const auto item =
      static_cast<int>(std::find(inListOrder.begin(), inListOrder.end(), L"FOLDER\nlibrary.icl") - inListOrder.begin());
  SelectIcon(item);
  settle();
  EXPECT_EQ(library_->Grid().ItemCount(), 2);
  EXPECT_TRUE(library_->Grid().HasPicture(1));
  library_->RunCommand(kCopyIconCommand);
  ASSERT_TRUE(OpenClipboard(nullptr));
  wchar_t copied[MAX_PATH] = {};
  DragQueryFileW(static_cast<HDROP>(GetClipboardData(CF_HDROP)), 0, copied, MAX_PATH);
  CloseClipboard();
  EXPECT_EQ(std::filesystem::path(copied).filename(), L"FOLDER.ico");
  icons::IconFile pasted;
  ASSERT_TRUE(pasted.LoadIcon(copied));
  EXPECT_EQ(pasted.ImageCount(), 2);

  // Export-all names each file after the file its icon was found in.
  const auto out = folder_.Path() / "found";
  std::filesystem::create_directory(out);
  prompts_.folderAnswers.push_back(ChosenFolder(out.wstring()));
  ModalDriver driver([&](HWND box) { PostCommand(box, IDYES); });
  library_->RunCommand(kExportAllButton);
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  const std::pair<const char*, int> written[] = {
      {"a.ico", 2},        {"library 1.ico", 2}, {"library 2.ico", 2},  {"library FOLDER.ico", 2},
      {"module 1.ico", 2}, {"module 2.ico", 2},  {"module 101.ico", 3}, {"module MAINICON.ico", 2},
  };
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 8);
  for (const auto& [name, images] : written) {
    icons::IconFile icon;
    EXPECT_TRUE(icon.LoadIcon(out / name)) << name;
    EXPECT_EQ(icon.ImageCount(), images) << name;
  }

  NMITEMACTIVATE activate = DoubleClickOn(library_->IconList(), item);
  SendMessageW(library_->Handle(), WM_NOTIFY, activate.hdr.idFrom, reinterpret_cast<LPARAM>(&activate));
  ASSERT_EQ(requester_.taken.size(), 1u);
  EXPECT_EQ(requester_.taken[0].location, (tree / "sub" / "library.icl").wstring() + L",2");
}

// Esc during a search stops the search: the window stays, with what was found
// until then, and the path line says the search stopped.
TEST_F(LibraryWindowTest, EscDuringAScanStopsOnlyTheScan) {
  wchar_t system[MAX_PATH]{};
  GetSystemDirectoryW(system, MAX_PATH);
  prompts_.folderAnswers.push_back(ChosenFolder(system));
  library_->RunCommand(kScanFolderCommand);
  const std::wstring line = library_->PathLine();
  ASSERT_TRUE(line.starts_with(L"Looking") || line.starts_with(L"Scanning")) << Narrow(line);
  // The key as the dialog manager of the window's message loop turns it into a command.
  SetFocus(library_->IconList());
  MSG escape{library_->IconList(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
  EXPECT_TRUE(IsDialogMessageW(library_->Handle(), &escape));
  for (int i = 0; i < 500 && !library_->PathLine().starts_with(L"Search stopped: "); ++i) {
    PumpMessages();
    Sleep(10);
  }
  EXPECT_TRUE(IsWindow(library_->Handle()));
  EXPECT_TRUE(library_->PathLine().starts_with(L"Search stopped: ")) << Narrow(library_->PathLine());
  EXPECT_EQ(ListViewControl(library_->IconList()).Count(), library_->IconCount());

  // With no search running, Esc closes the window as before.
  MSG again{library_->IconList(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
  IsDialogMessageW(library_->Handle(), &again);
  PumpMessages();
  EXPECT_FALSE(IsWindow(library_->Handle()));
  library_.reset();
}

TEST_F(LibraryWindowTest, FromTheLauncherTheApplyCommandIsGreyAndHandsNothing) {
  Open(nullptr);
  library_->DisableApply();
  EXPECT_FALSE(library_->ApplyEnabled());
  NMITEMACTIVATE activate = DoubleClickOn(library_->IconList(), 0);
  SendMessageW(library_->Handle(), WM_NOTIFY, activate.hdr.idFrom, reinterpret_cast<LPARAM>(&activate));
  EXPECT_FALSE(library_->ApplyEnabled());  // a double click does not light it
  HWND apply = GetDlgItem(library_->Handle(), kApplyButton);
  EXPECT_FALSE(IsWindowEnabled(apply));
  SendMouse(apply, WM_LBUTTONDOWN, {20, 20}, MK_LBUTTON);
  SendMouse(apply, WM_LBUTTONUP, {20, 20});
  PostCommand(library_->Handle(), kApplyButton);
  PumpMessages();
  EXPECT_TRUE(IsWindow(library_->Handle()));
  EXPECT_FALSE(library_->ApplyEnabled());
}

// Files dropped as the shell drops them: a DROPFILES block that the window frees.
void DropFiles(HWND window, const std::vector<std::filesystem::path>& files) {
  std::wstring names;
  for (const auto& file : files) names += file.wstring() + L'\0';
  names += L'\0';
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

TEST_F(LibraryWindowTest, TakesOneDroppedIconFile) {
  const auto upper = Copy(kData / "four_bit.ico", "DROP.ICO");
  const auto other = Copy(kData / "four_bit.ico", "other.txt");
  DropFiles(library_->Handle(), {upper, kData / "alpha.ico"});
  EXPECT_EQ(library_->PathLine(), kModule.wstring());
  DropFiles(library_->Handle(), {other});
  EXPECT_EQ(library_->PathLine(), kModule.wstring());
  DropFiles(library_->Handle(), {upper});
  EXPECT_EQ(library_->PathLine(), upper.wstring());
}

// Icon libraries and 16-bit modules are read by our own NE reader; a .mun
// file is a module like any other. Each is taken from a drop too.
TEST_F(LibraryWindowTest, ListsIconLibrariesOldModulesAndMunFiles) {
  const auto library = kData / "ne" / "library.icl";
  const auto mun = Copy(kModule, "imageres.dll.mun");
  struct Case {
    std::filesystem::path file;
    std::vector<std::wstring> names;
  };
  const std::vector<Case> cases{
      {library, {L"1", L"2", L"FOLDER"}},
      {mun, {L"1", L"101", L"2", L"MAINICON"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    DropFiles(library_->Handle(), {c.file});
    PumpMessages();
    EXPECT_EQ(library_->PathLine(), c.file.wstring());
    auto names = ListTexts();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
    for (int i = 0; i < library_->IconCount(); ++i) EXPECT_TRUE(PictureShows(library_->IconList(), i)) << i;
    EXPECT_GT(library_->Grid().ItemCount(), 0);
    EXPECT_TRUE(library_->Grid().HasPicture(1));
  }
  // A damaged icon library lists what is whole and says what is not, as a damaged module does.
  const auto cutShort = kData / "ne" / "cut_short.icl";
  library_->LoadIconFile(cutShort);
  EXPECT_EQ(library_->PathLine(), cutShort.wstring() + L" (damaged)");
  EXPECT_EQ(library_->IconCount(), 3);
  SelectIcon(0);
  EXPECT_EQ(library_->HintLine(),
            L"The module is damaged or truncated: a resource's data runs past the end of the file. "
            L"The icons that are whole are listed.");
  SelectIcon(1);
  EXPECT_EQ(library_->HintLine(), L"This icon cannot be read: the group's directory is cut short.");
  EXPECT_TRUE(SaveScreenshot({library_->Handle()}, "library_damaged_icon_library.bmp"));
}

TEST_F(LibraryWindowTest, ContextMenuItemsFollowTheFocus) {
  SetFocus(library_->IconList());
  library_->PrepareListContextMenu();
  const MenuModel& menu = library_->ContextMenu();
  EXPECT_TRUE(menu[1].visible);
  for (int i = 2; i <= 6; ++i) EXPECT_FALSE(menu[i].visible) << i;
  Click(1);  // the grid takes the focus
  library_->PrepareGridContextMenu();
  EXPECT_FALSE(menu[1].visible);
  for (int i = 3; i <= 5; ++i) EXPECT_TRUE(menu[i].visible) << i;
  library_->RunCommand(static_cast<int>(library_->ViewMenu().Id(kViewDetails)));
  EXPECT_EQ(ListViewControl(library_->IconList()).View(), static_cast<DWORD>(LV_VIEW_DETAILS));
  EXPECT_TRUE(library_->ViewMenu()[kViewDetails].checked);
  EXPECT_FALSE(library_->ViewMenu()[kViewLargeIcons].checked);
}

// The static control showing exactly this text.
HWND LabelWithText(HWND window, const std::wstring& text) {
  for (HWND label : Controls(window, WC_STATICW)) {
    if (TextOf(label) == text) return label;
  }
  return nullptr;
}

// The collections drop arrow sits at the collections button's right edge and
// draws a visible arrow; every word is centred under its button, none
// overlapping the next; at 96 and 144 DPI.
TEST_F(LibraryWindowTest, HeaderArrowAndWordsSitWithTheirButtons) {
  library_->Show(SW_SHOWNORMAL);
  SetWindowPos(library_->Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
  HWND window = library_->Handle();
  const std::pair<int, const wchar_t*> words[] = {{kImportButton, L"输入"},
                                                  {kExportButton, L"导出图标"},
                                                  {kExportAllButton, L"导出所有图标"},
                                                  {kCollectionButton, L"原创图标"},
                                                  {kApplyButton, L"应用图标到..."}};
  for (const UINT dpi : {96u, 144u}) {
    SCOPED_TRACE(dpi);
    if (dpi != library_->Dpi()) ChangeDpi(*library_, dpi);
    ASSERT_EQ(library_->Dpi(), dpi);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();

    HWND arrow = GetDlgItem(window, kCollectionArrow);
    const RECT arrowAt = PlaceInParent(arrow);
    const RECT collections = PlaceInParent(GetDlgItem(window, kCollectionButton));
    const RECT apply = PlaceInParent(GetDlgItem(window, kApplyButton));
    EXPECT_EQ(arrowAt.left, collections.right);
    EXPECT_EQ(arrowAt.top, collections.top);
    EXPECT_EQ(arrowAt.bottom, collections.bottom);
    EXPECT_LT(arrowAt.right, apply.left);
    // Its ink, counted on the screen, and the rows it spans: an arrow, not a dot.
    WindowDC screen(nullptr);
    POINT origin{0, 0};
    ClientToScreen(arrow, &origin);
    int ink = 0;
    int top = INT_MAX;
    int bottom = -1;
    for (int y = 0; y < arrowAt.bottom - arrowAt.top; ++y) {
      for (int x = 0; x < arrowAt.right - arrowAt.left; ++x) {
        if (GetPixel(screen.get(), origin.x + x, origin.y + y) == RGB(60, 78, 110)) {
          ++ink;
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    EXPECT_GE(ink, library_->Scale(20));
    EXPECT_GE(bottom - top + 1, library_->Scale(4));

    std::vector<RECT> placed;
    for (const auto& [button, word] : words) {
      HWND label = LabelWithText(window, word);
      ASSERT_NE(label, nullptr) << Narrow(word);
      const RECT at = PlaceInParent(label);
      const RECT under = PlaceInParent(GetDlgItem(window, button));
      EXPECT_LE(std::abs((at.left + at.right) - (under.left + under.right)), 2) << Narrow(word);
      EXPECT_GE(at.top, under.bottom) << Narrow(word);
      // The whole word fits its label, in the label's own font at this DPI.
      WindowDC dc(label);
      SelectGuard font(dc.get(), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
      SIZE extent{};
      GetTextExtentPoint32W(dc.get(), word, static_cast<int>(wcslen(word)), &extent);
      EXPECT_LE(extent.cx, at.right - at.left) << Narrow(word);
      EXPECT_LE(extent.cy, at.bottom - at.top) << Narrow(word);
      for (const RECT& other : placed) {
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &at, &other)) << Narrow(word);
      }
      placed.push_back(at);
    }
    EXPECT_TRUE(SaveScreenshot({window}, "library_header_" + std::to_string(dpi) + ".bmp"));
  }
}

// The list's context menu offers the recent files and the four views, which
// work from there as from the menus they come from.
// Every view of the list lays its items out without overlap, also after the
// details view (whose rows the icon views must not keep); the small views show
// small pictures. At 96 and 144 DPI.
TEST_F(LibraryWindowTest, ViewsLayItemsOutWithoutOverlap) {
  wchar_t system[MAX_PATH]{};
  GetSystemDirectoryW(system, MAX_PATH);
  library_->LoadIconFile(std::filesystem::path(system) / L"shell32.dll");
  ASSERT_GT(library_->IconCount(), 40);
  library_->Show(SW_SHOWNORMAL);
  SetWindowPos(library_->Handle(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
  HWND list = library_->IconList();
  const auto view = [&](int item) {
    library_->RunCommand(static_cast<int>(library_->ViewMenu().Id(item)));
    PumpMessages();
  };
  const auto expectNoOverlap = [&](const char* name) {
    const int count = ListView_GetItemCount(list);
    std::vector<RECT> bounds(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) ListView_GetItemRect(list, i, &bounds[static_cast<std::size_t>(i)], LVIR_BOUNDS);
    int overlaps = 0;
    for (int i = 0; i < count; ++i) {
      for (int k = i + 1; k < count; ++k) {
        RECT both{};
        overlaps += IntersectRect(&both, &bounds[static_cast<std::size_t>(i)], &bounds[static_cast<std::size_t>(k)]);
      }
    }
    EXPECT_EQ(overlaps, 0) << name;
  };
  for (const UINT dpi : {96u, 144u}) {
    SCOPED_TRACE(dpi);
    if (dpi != library_->Dpi()) ChangeDpi(*library_, dpi);
    const std::string suffix = "_" + std::to_string(dpi) + ".bmp";
    view(kViewDetails);
    view(kViewLargeIcons);
    expectNoOverlap("large icons after details");
    EXPECT_TRUE(SaveScreenshot({library_->Handle()}, "library_view_large" + suffix));
    view(kViewSmallIcons);
    expectNoOverlap("small icons");
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_SMALL), &width, &height);
    EXPECT_EQ(width, library_->Scale(16));
    EXPECT_EQ(height, library_->Scale(16));
    ImageList_GetIconSize(ListView_GetImageList(list, LVSIL_NORMAL), &width, &height);
    EXPECT_EQ(width, library_->Scale(48));
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(PictureShows(list, i)) << i;
    EXPECT_TRUE(SaveScreenshot({library_->Handle()}, "library_view_small" + suffix));
    view(kViewList);
    expectNoOverlap("list");
    view(kViewDetails);
    expectNoOverlap("details");
    EXPECT_TRUE(SaveScreenshot({library_->Handle()}, "library_view_details" + suffix));
    view(kViewLargeIcons);
  }
}

TEST_F(LibraryWindowTest, ListContextMenuOffersRecentFilesAndViews) {
  const auto ico = Copy(kData / "four_bit.ico", "four.ico");
  library_->LoadIconFile(ico);
  const auto itemOf = [](HMENU menu, int position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    static wchar_t text[300];
    info.dwTypeData = text;
    info.cch = 300;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return std::pair{info, std::wstring(text, (info.fType & MFT_SEPARATOR) ? 0 : info.cch)};
  };
  SetFocus(library_->IconList());
  library_->PrepareListContextMenu();
  Menu menu = library_->ListContextMenu();
  const int count = GetMenuItemCount(menu.get());
  // Two context items, separator, recent files, separator, copy and the folder search, separator, four views.
  ASSERT_EQ(count, 2 + 2 + 3 + 1 + 4);
  EXPECT_EQ(itemOf(menu.get(), 0).second, L"导出图标...");
  EXPECT_EQ(itemOf(menu.get(), 1).second, L"导出所有图标...");
  const auto [recentItem, recentCaption] = itemOf(menu.get(), 3);
  EXPECT_EQ(recentCaption, L"Recent &Files");
  ASSERT_NE(recentItem.hSubMenu, nullptr);
  ASSERT_EQ(GetMenuItemCount(recentItem.hSubMenu), 2);
  EXPECT_EQ(itemOf(recentItem.hSubMenu, 0).second, L"&1) " + ico.wstring());
  EXPECT_TRUE(itemOf(recentItem.hSubMenu, 0).first.fState & MFS_CHECKED);
  EXPECT_EQ(itemOf(recentItem.hSubMenu, 1).second, L"&2) " + kModule.wstring());
  EXPECT_EQ(itemOf(menu.get(), 5).second, L"复制图标(&C)\tCtrl+C");
  EXPECT_EQ(itemOf(menu.get(), 5).first.wID, static_cast<UINT>(kCopyIconCommand));
  EXPECT_EQ(itemOf(menu.get(), 6).second, L"扫描文件夹(&F)...");
  const std::wstring views[] = {L"Lar&ge Icons", L"S&mall Icons", L"&List", L"&Details"};
  for (int i = 0; i < 4; ++i) {
    const auto [info, caption] = itemOf(menu.get(), 8 + i);
    EXPECT_EQ(caption, views[i]);
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    EXPECT_EQ((info.fState & MFS_CHECKED) != 0, i == 0) << i;
  }

  // Picked from the popup: the command comes to the window as any menu's does.
  SendMessageW(library_->Handle(), WM_COMMAND, MAKEWPARAM(itemOf(menu.get(), 11).first.wID, 0), 0);
  EXPECT_EQ(ListViewControl(library_->IconList()).View(), static_cast<DWORD>(LV_VIEW_DETAILS));
  SendMessageW(library_->Handle(), WM_COMMAND, MAKEWPARAM(itemOf(recentItem.hSubMenu, 1).first.wID, 0), 0);
  EXPECT_EQ(library_->PathLine(), kModule.wstring());
  menu = library_->ListContextMenu();
  EXPECT_TRUE(itemOf(menu.get(), 11).first.fState & MFS_CHECKED);
  EXPECT_FALSE(itemOf(menu.get(), 8).first.fState & MFS_CHECKED);
}

// "更多图标..." without a browser says so, with the address; with one, nothing is said.
TEST_F(LibraryWindowTest, MoreIconsWithoutABrowserShowsTheAddress) {
  std::ofstream(folder_.Path() / "config.ini", std::ios::app) << "moreicons=https://example.com/icons\r\n";
  RecordingShell shell;
  shell.result = SystemError::Of(ERROR_NO_ASSOCIATION);
  const int more = static_cast<int>(kCollectionMenu) + static_cast<int>(kCollectionMore);
  SendMessageW(library_->Handle(), WM_COMMAND, MAKEWPARAM(more, 0), 0);
  ASSERT_EQ(shell.calls.size(), 1u);
  EXPECT_EQ(shell.calls[0].target, L"https://example.com/icons");
  ASSERT_EQ(prompts_.messages.size(), 1u);
  const std::wstring said = L"The address could not be opened:\r\nhttps://example.com/icons\r\n\r\n";
  EXPECT_EQ(prompts_.messages[0].text.substr(0, said.size()), said);
  EXPECT_GT(prompts_.messages[0].text.size(), said.size());  // and why
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Warning);

  shell.result = {};
  SendMessageW(library_->Handle(), WM_COMMAND, MAKEWPARAM(more, 0), 0);
  EXPECT_EQ(shell.calls.size(), 2u);
  EXPECT_EQ(prompts_.messages.size(), 1u);
}

// The import dialog with the library's list as its preview: inside the work
// area and the list below the "Open as read-only" box, whatever the screen
// (dialogs/tests/run_on_screens.sh runs this at 96 and 144 DPI on
// 1280 x 1024 and 1366 x 768).
TEST_F(LibraryWindowTest, ImportDialogStaysOnTheScreenWithTheListBelowItsControls) {
  std::ofstream(folder_.Path() / "config.ini", std::ios::app) << "openpath=" << Narrow(kData.wstring()) << "\r\n";
  RECT dialogAt{};
  RECT work{};
  RECT readOnly{};
  RECT list{};
  bool listInDialog = false;
  ModalDriver driver([&](HWND box) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    work = monitor.rcWork;
    GetWindowRect(box, &dialogAt);
    GetWindowRect(GetDlgItem(box, 0x410), &readOnly);  // chx1, "Open as read-only"
    GetWindowRect(library_->PreviewList(), &list);
    listInDialog = GetParent(library_->PreviewList()) == box && IsWindowVisible(library_->PreviewList());
    Sleep(300);  // the dialog fills its file list on its own
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreenshot({box}, "library_import_" + std::to_string(GetDpiForWindow(box)) + "_" +
                              std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                              std::to_string(GetSystemMetrics(SM_CYSCREEN)) + ".bmp");
    PostCommand(box, IDCANCEL);
  });
  library_->RunCommand(kImportButton);
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_FALSE(driver.ForcedClose());
  EXPECT_TRUE(listInDialog);
  EXPECT_GE(dialogAt.left, work.left);
  EXPECT_GE(dialogAt.top, work.top);
  EXPECT_LE(dialogAt.right, work.right);
  EXPECT_LE(dialogAt.bottom, work.bottom);
  EXPECT_GT(readOnly.bottom, readOnly.top);
  EXPECT_LT(readOnly.bottom, list.top);
  EXPECT_LE(list.bottom, dialogAt.bottom);
  EXPECT_EQ(library_->PathLine(), kModule.wstring());  // cancelled: the list as it was
}

// The import dialog's preview lists the icons of every kind of file that
// holds them, as the file's selection in the dialog changes.
TEST_F(LibraryWindowTest, ImportPreviewListsEveryKindOfFile) {
  const std::filesystem::path files = folder_.Path() / "kinds";
  std::filesystem::create_directories(files);
  struct Case {
    const char* name;
    std::filesystem::path from;
    int icons;
  };
  const std::vector<Case> cases{
      {"a.ico", kData / "four_bit.ico", 1},        {"b.dll", kModule, 4},
      {"c.exe", kModule, 4},                       {"d.cpl", kModule, 4},
      {"e.ocx", kModule, 4},                       {"f.scr", kModule, 4},
      {"g.dll.mun", kModule, 4},                   {"h.icl", kData / "ne" / "library.icl", 3},
      {"i.txt", kData / "four_bit.ico", 0},
  };
  for (const Case& c : cases) std::filesystem::copy_file(c.from, files / c.name);
  std::ofstream(folder_.Path() / "config.ini", std::ios::app) << "openpath=" << Narrow(files.wstring()) << "\r\n";
  std::map<std::string, int> previewed;
  ModalDriver driver([&](HWND box) {
    for (const Case& c : cases) {
      // As the dialog tells its hook of a selection: the typed name is the selected item.
      SetDlgItemTextW(box, cmb13, Widen(c.name).c_str());
      NMHDR change{box, 0, static_cast<UINT>(CDN_SELCHANGE)};
      for (HWND child = FindWindowExW(box, nullptr, L"#32770", nullptr); child;
           child = FindWindowExW(box, child, L"#32770", nullptr)) {
        SendMessageW(child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
      }
      previewed[c.name] = ListViewControl(library_->PreviewList()).Count();
    }
    PostCommand(box, IDCANCEL);
  });
  library_->RunCommand(kImportButton);
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  for (const Case& c : cases) EXPECT_EQ(previewed[c.name], c.icons) << c.name;
}

// Windows 10 and 11 keep the icons of the system's icon modules in
// SystemResources\<name>.mun; laid out so here (Wine does not), a stub
// module in the system folder lists its .mun's icons under its own path.
TEST_F(LibraryWindowTest, AStubSystemModuleListsTheIconsOfItsMun) {
  wchar_t folder[MAX_PATH] = {};
  const std::filesystem::path stub =
      std::filesystem::path(std::wstring(folder, GetSystemDirectoryW(folder, MAX_PATH))) / L"quenby_library_stub.dll";
  const std::filesystem::path mun = std::filesystem::path(std::wstring(folder, GetWindowsDirectoryW(folder, MAX_PATH))) /
                                    L"SystemResources" / L"quenby_library_stub.dll.mun";
  std::filesystem::create_directories(mun.parent_path());
  std::filesystem::copy_file(kData / "icons_empty_module.dll", stub, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(kModule, mun, std::filesystem::copy_options::overwrite_existing);
  library_->LoadIconFile(stub);
  EXPECT_EQ(library_->PathLine(), stub.wstring());
  EXPECT_EQ(library_->IconCount(), 4);
  EXPECT_TRUE(library_->Grid().HasPicture(1));
  library_->LoadIconFile(kModule);
  std::filesystem::remove(stub);
  std::filesystem::remove(mun);
}

TEST_F(LibraryWindowTest, AMissingCollectionEmptiesTheList) {
  library_->OpenCollection(1);
  EXPECT_EQ(library_->IconCount(), 0);
  EXPECT_EQ(library_->PathLine(), L"");
  library_->OpenCollection(0);
  EXPECT_EQ(library_->IconCount(), 4);
}

}  // namespace
}  // namespace quenby::library
