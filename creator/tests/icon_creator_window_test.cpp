// The icon creator window, in process, with scripted dialogs: its pages, the
// rules of its buttons and size boxes, opening pictures, the tools and the
// crop editor driven with real mouse messages.
#include "creator/win/icon_creator_window.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <map>

#include "creator/win/icon_creator_texts.h"
#include "imaging/tests/picture_fixture.h"
#include "imaging/win/picture_loader.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/keyboard_testing.h"
#include "platform/testing/window_testing.h"
#include "icons/core/icon_file.h"
#include "platform/win/controls.h"
#include "platform/win/handles.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::creator {
namespace {

using testing::Bgra;

constexpr Bgra kWhite{255, 255, 255, 255};
constexpr Bgra kRed{0, 0, 200, 255};

// A white picture with a red block in the middle half.
imaging::AlphaPixels BlockPicture(int width, int height) {
  imaging::AlphaPixels picture = testing::UniformPicture(width, height, kWhite);
  const imaging::PixelView view = picture.View();
  for (int r = height / 4; r < height * 3 / 4; ++r) {
    for (int x = width / 4; x < width * 3 / 4; ++x) std::copy(kRed.begin(), kRed.end(), view.Pixel(x, r));
  }
  return picture;
}

void WritePicture(const std::filesystem::path& path, imaging::AlphaPixels picture) {
  imaging::PictureEditor editor;
  editor.SetPicture(std::move(picture));
  const std::vector<std::uint8_t> bytes = editor.SaveAsBmp();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Size {
  int width, height;
  bool operator==(const Size&) const = default;
};

Size PictureSize(const std::filesystem::path& path) {
  const imaging::AlphaPixels picture = imaging::LoadPictureFile(path);
  return {picture.Width(), picture.Height()};
}

// The screen's pixels in a rectangle, row by row from the top, as 0x00RRGGBB.
std::vector<std::uint32_t> ScreenPixels(const RECT& r) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return {};
  WindowDC screen(nullptr);
  MemoryDC dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiBitmap shot(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!shot) return {};
  {
    SelectGuard select(dc.get(), shot.get());
    BitBlt(dc.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY);
  }
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + static_cast<std::size_t>(width) * height);
  for (std::uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

std::uint32_t ScreenPixel(POINT screen) { return ScreenPixels({screen.x, screen.y, screen.x + 1, screen.y + 1}).at(0); }

// The access key of a control's caption (the letter after a single &), or 0,
// for the controls the dialog navigation looks at: buttons of any kind (our
// tool pictures too) and labels.
wchar_t AccessKey(HWND control) {
  const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
  if (!(code & (DLGC_BUTTON | DLGC_STATIC))) return 0;
  if ((code & DLGC_STATIC) && (GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX)) return 0;
  const std::wstring caption = testing::TextOf(control);
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return static_cast<wchar_t>(towupper(caption[i + 1]));
    ++i;  // "&&" is a plain ampersand
  }
  return 0;
}

// The controls a user can reach now: shown and enabled, inside parents that are too.
void CollectReachable(HWND parent, std::vector<HWND>& reachable) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    reachable.push_back(child);
    CollectReachable(child, reachable);
  }
}

// What a file dialog answers when the user picks `path`.
FileDialogResult Chosen(const std::filesystem::path& path) {
  FileDialogResult chosen;
  chosen.confirmed = true;
  chosen.fileName = path.wstring();
  return chosen;
}

class IconCreatorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePicture(folder_ / "iconcreate.bmp", BlockPicture(64, 64));
    ASSERT_TRUE(creator_.Create(nullptr));
    creator_.Show();
  }

  HWND Item(int id) const { return creator_.Item(id); }
  std::filesystem::path Working() const { return creator_.Pipeline().WorkingPicturePath(); }
  std::filesystem::path RestoreCopy() const { return creator_.Pipeline().RestoreCopyPath(); }
  std::wstring Text(int id) const { return testing::TextOf(Item(id)); }
  bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
  bool Checked(int id) const { return ButtonControl(Item(id)).IsChecked(); }
  void Click(int id) const { ButtonControl(Item(id)).Click(); }

  void OpenPicture(const std::filesystem::path& path) {
    prompts_.openAnswers.push_back(Chosen(path));
    Click(kBrowseSourceButton);
  }
  void ChooseOutput(const std::filesystem::path& path) {
    prompts_.saveAnswers.push_back(Chosen(path));
    Click(kBrowseOutputButton);
  }
  void ClickTool(int index) const {
    HWND tool = Item(kToolFirst + index);
    testing::SendMouse(tool, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
    testing::SendMouse(tool, WM_LBUTTONUP, {5, 5});
  }
  // A press at `from`, a move half-way, the release at `to`, in the crop editor's client pixels.
  void Drag(POINT from, POINT to) const {
    HWND editor = Item(kCropEditor);
    testing::SendMouse(editor, WM_LBUTTONDOWN, from, MK_LBUTTON);
    testing::SendMouse(editor, WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
    testing::SendMouse(editor, WM_MOUSEMOVE, to, MK_LBUTTON);
    testing::SendMouse(editor, WM_LBUTTONUP, to);
  }
  // A key as the message loop gives it to the window: the dialog navigation
  // (Tab, Esc, access keys with Alt) first.
  void DialogKey(UINT message, WPARAM key) const {
    HWND focus = GetFocus();
    MSG msg{};
    msg.hwnd = focus && IsChild(creator_.Handle(), focus) ? focus : creator_.Handle();
    msg.message = message;
    msg.wParam = key;
    msg.lParam = message == WM_SYSCHAR ? (1 << 29) | 1 : 1;
    if (!IsDialogMessageW(creator_.Handle(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void AltKey(wchar_t letter) const { DialogKey(WM_SYSCHAR, letter); }
  // The window painted as it stands, for pixels read off the screen.
  void PaintNow() const {
    RedrawWindow(creator_.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing::PumpMessages();
  }
  void UntickAllSizes() const {
    for (int i = 0; i < static_cast<int>(kIconSizeTable.size()); ++i) {
      if (Checked(kSizeBoxFirst + i)) Click(kSizeBoxFirst + i);
    }
  }
  POINT CropEditorCentre() const {
    RECT client{};
    GetClientRect(Item(kCropEditor), &client);
    return {client.right / 2, client.bottom / 2};
  }

  testing::TempFolder folder_;
  testing::ProgramFolderOverride program_{folder_.Path()};
  testing::ScriptedPrompts prompts_;
  IconCreatorWindow creator_;
};

TEST_F(IconCreatorWindowTest, OpensOnPageZeroWithTheSamplePicture) {
  EXPECT_EQ(testing::TextOf(creator_.Handle()), L"创建32位XP图标...");
  EXPECT_EQ(creator_.Page(), 0);
  EXPECT_TRUE(IsWindowVisible(Item(kPageFirst)));
  EXPECT_FALSE(IsWindowVisible(Item(kPageFirst + 1)));
  EXPECT_EQ(Text(kSourceBox), (folder_ / "iconcreate.bmp").wstring());
  EXPECT_EQ(PictureSize(Working()), (Size{64, 64}));
  EXPECT_EQ(PictureSize(RestoreCopy()), (Size{64, 64}));
  EXPECT_EQ(creator_.Pipeline().SourceBitmap().Width(), 64);
  // The top-left white is the transparency colour and shows in the swatch.
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), RGB(255, 255, 255));
  EXPECT_FALSE(creator_.CropEditorOpen());
  // Both sliders run from -100 to 100 and start in the middle.
  for (int id : {kBrightness, kContrast}) {
    EXPECT_EQ(SendMessageW(Item(id), TBM_GETRANGEMIN, 0, 0), -kSliderReach);
    EXPECT_EQ(SendMessageW(Item(id), TBM_GETRANGEMAX, 0, 0), kSliderReach);
    EXPECT_EQ(TrackbarControl(Item(id)).Position(), 0);
  }
  // The client area is 9555 x 7095 twips.
  RECT client{};
  GetClientRect(creator_.Handle(), &client);
  EXPECT_EQ(client.right, creator_.Scale(637));
  EXPECT_EQ(client.bottom, creator_.Scale(473));
  // The size boxes as at first: 16, 32 and 48; the custom boxes disabled.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Checked(kSizeBoxFirst + i), i == 0 || i == 2 || i == 3) << i;
  EXPECT_EQ(Text(kSizeBoxFirst + kCustomSizeIndex), L"自定义(&C):");
  EXPECT_FALSE(Enabled(kCustomWidth));
  EXPECT_TRUE(Checked(kSquareButton));
  EXPECT_FALSE(Enabled(kSquareButton));
}

TEST(IconCreatorWindowWithoutSampleTest, SaysSoAndStartsEmptyWithNextWaitingForAPicture) {
  testing::TempFolder folder;
  testing::ProgramFolderOverride program(folder.Path());
  testing::ScriptedPrompts prompts;
  IconCreatorWindow creator;
  ASSERT_TRUE(creator.Create(nullptr));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find(L"iconcreate.bmp"), std::wstring::npos) << prompts.messages[0].text;
  EXPECT_TRUE(testing::TextOf(creator.Item(kSourceBox)).empty());
  EXPECT_EQ(creator.Pipeline().SourceBitmap().DIBSectionBitsPtr(), nullptr);
  EXPECT_FALSE(creator.Editor().HasPicture());
  EXPECT_FALSE(IsWindowEnabled(creator.Item(kNextButton)));
  EXPECT_EQ(testing::TextOf(creator.Item(kPictureStatus)), L"Choose a source picture to go on.");
}

// The buttons below the pages after each step of the page table.
TEST_F(IconCreatorWindowTest, PageTable) {
  struct Buttons {
    int page;
    bool next, back, restore;
    const wchar_t* close;
  };
  auto expect = [this](const Buttons& b, const char* step) {
    EXPECT_EQ(creator_.Page(), b.page) << step;
    EXPECT_TRUE(IsWindowVisible(Item(kPageFirst + b.page))) << step;
    EXPECT_EQ(Enabled(kNextButton), b.next) << step;
    EXPECT_EQ(Enabled(kBackButton), b.back) << step;
    EXPECT_EQ(Enabled(kRestoreButton), b.restore) << step;
    EXPECT_EQ(Text(kCloseButton), b.close) << step;
  };
  // Restore waits for something to bring back: a change on page 0.
  expect({0, true, false, false, kCloseCaption}, "open");
  ClickTool(3);
  expect({0, true, false, true, kCloseCaption}, "a tool used");
  Click(kNextButton);
  expect({1, false, true, false, kCancelCaption}, "next to 1, no output file");
  Click(kBackButton);
  expect({0, true, false, true, kCancelCaption}, "back to 0");
  Click(kNextButton);
  const std::filesystem::path output = folder_ / "图标.ico";
  ChooseOutput(output);
  EXPECT_TRUE(Enabled(kNextButton));
  Click(kNextButton);
  expect({2, false, true, false, kFinishedCaption}, "next to 2");
  EXPECT_TRUE(Enabled(kStartOverButton));
  EXPECT_EQ(Text(kResultText), kWrittenOutTo + std::wstring(L"\r\n") + output.wstring());
  EXPECT_TRUE(std::filesystem::exists(output));
  Click(kBackButton);
  expect({1, true, true, false, kFinishedCaption}, "back from 2");
  prompts_.messageAnswers.push_back(PromptAnswer::Yes);  // the icon written before: add to it
  Click(kNextButton);
  Click(kStartOverButton);
  // Back at the beginning, the close button reads as it did then.
  expect({0, true, false, true, kCloseCaption}, "start over");
  // Start over keeps the output file and the sizes.
  EXPECT_EQ(Text(kOutputBox), output.wstring());
  EXPECT_TRUE(Checked(kSizeBoxFirst + 3));
}

TEST_F(IconCreatorWindowTest, NextOnPageOneWaitsForASizeAndAFileNameAndSaysWhichIsMissing) {
  Click(kNextButton);
  EXPECT_FALSE(Enabled(kNextButton));
  EXPECT_EQ(Text(kSizesStatus), L"Type or choose the icon file to write.");
  // A typed name completes the page as a chosen one does.
  testing::SetText(Item(kOutputBox), (folder_ / "typed.ico").wstring());
  EXPECT_TRUE(Enabled(kNextButton));
  EXPECT_EQ(Text(kSizesStatus), L"");
  // Any one size is enough, whichever it is.
  for (const IconSizeRow& row : kIconSizeTable) {
    UntickAllSizes();
    EXPECT_FALSE(Enabled(kNextButton)) << row.caption;
    EXPECT_EQ(Text(kSizesStatus), L"Tick at least one icon size.") << row.caption;
    Click(kSizeBoxFirst + row.checkIndex);
    EXPECT_TRUE(Enabled(kNextButton)) << row.caption;
  }
  UntickAllSizes();
  testing::SetText(Item(kOutputBox), L"");
  EXPECT_EQ(Text(kSizesStatus), L"Tick at least one icon size. Type or choose the icon file to write.");
  EXPECT_EQ(Text(kPictureStatus), L"");  // page 0's line says nothing of page 1

  // The save dialog fills the box.
  Click(kSizeBoxFirst + 3);
  ChooseOutput(folder_ / "out.ico");
  ASSERT_EQ(prompts_.saveRequests.size(), 1u);
  EXPECT_EQ(prompts_.saveRequests[0].filter, L"Icon Files (*.ICO)|*.ICO|All Files (*.*)|*.*");
  EXPECT_EQ(prompts_.saveRequests[0].defaultExtension, L"ico");
  // No overwrite question in the dialog: writing asks what becomes of an existing icon.
  EXPECT_FALSE(prompts_.saveRequests[0].flags & OFN_OVERWRITEPROMPT);
  EXPECT_EQ(Text(kOutputBox), (folder_ / "out.ico").wstring());
  EXPECT_TRUE(Enabled(kNextButton));
  // A cancelled dialog changes nothing.
  Click(kBrowseOutputButton);
  EXPECT_EQ(Text(kOutputBox), (folder_ / "out.ico").wstring());
  EXPECT_TRUE(Enabled(kNextButton));
}

TEST_F(IconCreatorWindowTest, LargeSizesAloneMakeTheIcon) {
  struct Case {
    const char* name;
    std::vector<int> boxes;
    std::vector<int> sides;
  };
  const Case cases[] = {{"64 to 128", {5, 6, 7, 8}, {64, 72, 96, 128}}, {"256", {kLargestSizeIndex}, {256}}};
  for (const Case& c : cases) {
    if (creator_.Page() == 2) Click(kBackButton);
    if (creator_.Page() == 0) Click(kNextButton);
    UntickAllSizes();
    for (int box : c.boxes) Click(kSizeBoxFirst + box);
    const std::filesystem::path output = folder_ / (std::string(c.name) + ".ico");
    testing::SetText(Item(kOutputBox), output.wstring());
    ASSERT_TRUE(Enabled(kNextButton)) << c.name;
    Click(kNextButton);
    EXPECT_EQ(creator_.Page(), 2) << c.name;
    EXPECT_EQ(Text(kResultText), kWrittenOutTo + std::wstring(L"\r\n") + output.wstring()) << c.name;
    icons::IconFile icon;
    ASSERT_TRUE(icon.LoadIcon(output)) << c.name;
    ASSERT_EQ(icon.ImageCount(), static_cast<int>(c.sides.size())) << c.name;
    for (std::size_t i = 0; i < c.sides.size(); ++i) {
      // A directory entry of 0 stands for 256.
      EXPECT_EQ(icon.ImageWidth(static_cast<int>(i) + 1) % 256, c.sides[i] % 256) << c.name;
    }
  }
}

TEST_F(IconCreatorWindowTest, FailedWriteSaysTheSystemsReason) {
  Click(kNextButton);
  testing::SetText(Item(kOutputBox), (folder_ / "no-such-folder" / "out.ico").wstring());
  Click(kNextButton);
  EXPECT_EQ(creator_.Page(), 2);
  EXPECT_EQ(Text(kResultText), L"Failed to write the icon to disk.\r\n" + SystemErrorText(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(Enabled(kStartOverButton));
  EXPECT_TRUE(Enabled(kBackButton));
}

TEST_F(IconCreatorWindowTest, ReadOnlyIconFileIsRefusedAndKept) {
  Click(kNextButton);
  const std::filesystem::path output = folder_ / "kept.ico";
  testing::SetText(Item(kOutputBox), output.wstring());
  Click(kNextButton);
  ASSERT_EQ(creator_.Page(), 2);
  Click(kBackButton);
  const std::vector<char> before = FileBytes(output);
  ASSERT_TRUE(SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_READONLY));
  Click(kSizeBoxFirst + 7);                              // a size the file does not have yet
  prompts_.messageAnswers.push_back(PromptAnswer::Yes);  // add it to the icon there
  Click(kNextButton);
  EXPECT_EQ(creator_.Page(), 1);
  ASSERT_EQ(prompts_.messages.size(), 2u);
  EXPECT_EQ(prompts_.messages[1].icon, PromptIcon::Error);
  EXPECT_NE(prompts_.messages[1].text.find(output.wstring() + L" is read-only"), std::wstring::npos)
      << prompts_.messages[1].text;
  EXPECT_EQ(FileBytes(output), before);
  EXPECT_TRUE(GetFileAttributesW(output.c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesW(output.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(IconCreatorWindowTest, CustomSizeKeepsItSquareAndRefusesSizesAnIconCannotHold) {
  Click(kNextButton);
  Click(kSizeBoxFirst + kCustomSizeIndex);
  EXPECT_TRUE(Enabled(kCustomWidth));
  EXPECT_TRUE(Enabled(kCustomHeight));
  EXPECT_TRUE(Enabled(kSquareButton));
  testing::SetText(Item(kCustomWidth), L"40");
  EXPECT_EQ(Text(kCustomHeight), L"40");
  testing::SetText(Item(kCustomHeight), L"7");
  EXPECT_EQ(Text(kCustomHeight), L"40");
  // Without the constraint the two are free.
  Click(kSquareButton);
  testing::SetText(Item(kCustomHeight), L"30");
  EXPECT_EQ(Text(kCustomWidth), L"40");
  EXPECT_EQ(Text(kCustomHeight), L"30");
  // Unchecking the custom box disables its boxes again.
  Click(kSizeBoxFirst + kCustomSizeIndex);
  EXPECT_FALSE(Enabled(kCustomWidth));
  EXPECT_FALSE(Enabled(kSquareButton));

  // A width of 0 cannot be made: a message, and page 1 stays with no file written.
  Click(kSizeBoxFirst + kCustomSizeIndex);
  testing::SetText(Item(kCustomWidth), L"0");
  const std::filesystem::path output = folder_ / "refused.ico";
  ChooseOutput(output);
  Click(kNextButton);
  EXPECT_EQ(creator_.Page(), 1);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(IconCreatorWindowTest, WideOrTallPictureOpensTheCropEditorAndTheDraggedRectangleIsExported) {
  const std::filesystem::path source = folder_ / "wide.bmp";
  WritePicture(source, BlockPicture(300, 200));
  OpenPicture(source);
  ASSERT_EQ(prompts_.openRequests.size(), 1u);
  EXPECT_EQ(prompts_.openRequests[0].title, L"Select one or more files");
  EXPECT_EQ(Text(kSourceBox), source.wstring());
  ASSERT_TRUE(creator_.CropEditorOpen());
  EXPECT_TRUE(IsWindowVisible(Item(kCropBar)));
  EXPECT_FALSE(IsWindowVisible(Item(kNextButton)));  // out of the way while the editor is open
  // The whole picture is the working picture and the restore copy until the crop.
  EXPECT_EQ(PictureSize(Working()), (Size{300, 200}));
  EXPECT_EQ(PictureSize(RestoreCopy()), (Size{300, 200}));

  // A first rectangle, then the one that counts: each press starts anew.
  const POINT centre = CropEditorCentre();
  Drag({centre.x - 100, centre.y - 90}, {centre.x - 10, centre.y - 10});
  Drag({centre.x + 60, centre.y + 40}, {centre.x - 60, centre.y - 40});
  Click(kCropButtonFirst + 1);  // 导出(&E)
  EXPECT_FALSE(creator_.CropEditorOpen());
  EXPECT_FALSE(IsWindowVisible(Item(kCropBar)));
  EXPECT_EQ(PictureSize(Working()), (Size{120, 80}));
  EXPECT_EQ(PictureSize(RestoreCopy()), (Size{120, 80}));
  EXPECT_EQ(creator_.Pipeline().SourceBitmap().Width(), 120);
  EXPECT_EQ(creator_.Pipeline().SourceBitmap().Height(), 80);
  EXPECT_TRUE(Enabled(kNextButton));
}

TEST_F(IconCreatorWindowTest, AllSupportFormatsListsEveryFormatTheReadersTake) {
  Click(kBrowseSourceButton);  // cancelled
  ASSERT_EQ(prompts_.openRequests.size(), 1u);
  const std::wstring& filter = prompts_.openRequests[0].filter;
  ASSERT_TRUE(filter.starts_with(L"All Support formats|")) << filter;
  const std::wstring all = filter.substr(20, filter.find(L'|', 20) - 20) + L";";
  for (const wchar_t* extension :
       {L"bmp", L"dib", L"rle", L"gif", L"jpg", L"jpeg", L"png", L"tif",  L"tiff", L"emf", L"wmf",  L"pbm", L"pgm",
        L"ppm", L"pnm", L"tga", L"vda", L"vst", L"icb",  L"pcx", L"wbmp", L"sgi",  L"rgb", L"rgba", L"bw",  L"psd"}) {
    EXPECT_NE(all.find(L"*." + std::wstring(extension) + L";"), std::wstring::npos) << extension;
  }
  // Each format keeps its own entry as well.
  for (const wchar_t* entry : {L"|PCX files (*.pcx)|*.pcx|", L"|Targa files (*.tga)|*.tga|"}) {
    EXPECT_NE(filter.find(entry), std::wstring::npos) << entry;
  }
}

TEST_F(IconCreatorWindowTest, CropEditorRestoreCloseAndExportWithoutRectangle) {
  ClickTool(kCropTool);
  ASSERT_TRUE(creator_.CropEditorOpen());
  const std::vector<char> before = FileBytes(Working());

  // 恢复 brings the source file back, discarding what the editor did.
  const POINT centre = CropEditorCentre();
  Drag({centre.x - 10, centre.y - 10}, {centre.x + 10, centre.y + 10});
  Click(kCropButtonFirst);
  EXPECT_EQ(creator_.Editor().PictureWidth(), 64);
  EXPECT_TRUE(creator_.CropEditorOpen());

  // 关闭 closes it; the picture it showed, the source's, stays the working picture.
  Click(kCropButtonFirst + 2);
  EXPECT_FALSE(creator_.CropEditorOpen());
  EXPECT_EQ(FileBytes(Working()), before);

  // 导出 with no rectangle marked says so and leaves the editor open; the
  // picture stays uncut.
  ClickTool(kCropTool);
  EXPECT_EQ(Text(kCropMarked), kCropNothingMarked);
  Click(kCropButtonFirst + 1);
  EXPECT_TRUE(creator_.CropEditorOpen());
  EXPECT_EQ(Text(kCropMarked), kCropExportNeedsMark);
  EXPECT_EQ(GetFocus(), Item(kCropEditor));
  EXPECT_EQ(FileBytes(Working()), before);
  Drag({centre.x - 10, centre.y - 10}, {centre.x + 10, centre.y + 10});
  EXPECT_EQ(Text(kCropMarked), L"Marked: 20 x 20 pixels");
}

TEST_F(IconCreatorWindowTest, SquarePictureLoadsAtOnceAndResetsTheSliders) {
  for (int id : {kBrightness, kContrast}) TrackbarControl(Item(id)).SetPosition(30);
  const std::filesystem::path source = folder_ / "square.bmp";
  WritePicture(source, BlockPicture(256, 256));
  OpenPicture(source);
  EXPECT_FALSE(creator_.CropEditorOpen());
  EXPECT_EQ(creator_.Pipeline().SourceBitmap().Width(), 256);
  EXPECT_EQ(TrackbarControl(Item(kBrightness)).Position(), 0);
  EXPECT_EQ(TrackbarControl(Item(kContrast)).Position(), 0);
  EXPECT_EQ(PictureSize(RestoreCopy()), (Size{256, 256}));
}

TEST_F(IconCreatorWindowTest, DamagedPictureLeavesTheWindowAsItWasWithAMessage) {
  const std::filesystem::path damaged = folder_ / "damaged.png";
  std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
  const std::vector<char> working = FileBytes(Working());
  const std::wstring shown = Text(kSourceBox);
  OpenPicture(damaged);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_NE(prompts_.messages[0].text.find(L"damaged.png"), std::wstring::npos) << prompts_.messages[0].text;
  EXPECT_EQ(prompts_.messages[0].icon, PromptIcon::Error);
  EXPECT_EQ(Text(kSourceBox), shown);
  EXPECT_EQ(creator_.Editor().PictureWidth(), 64);
  EXPECT_EQ(FileBytes(Working()), working);
  EXPECT_FALSE(creator_.CropEditorOpen());
}

TEST_F(IconCreatorWindowTest, ToolsAndSlidersChangeTheWorkingPicture) {
  const std::vector<char> original = FileBytes(Working());
  ClickTool(9);  // 黑白: the red block turns grey
  const imaging::AlphaPixels grey = imaging::LoadPictureFile(Working());
  const Bgra centre = testing::PixelAt(grey.View(), 32, 32);
  EXPECT_EQ(centre[0], centre[1]);
  EXPECT_EQ(centre[1], centre[2]);

  // Restore goes back to the restore copy and resets the sliders.
  TrackbarControl(Item(kBrightness)).SetPosition(20);
  Click(kRestoreButton);
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_EQ(FileBytes(Working()), original);
  EXPECT_EQ(TrackbarControl(Item(kBrightness)).Position(), 0);

  // A key on a slider moves it one step and brightens the picture.
  SetFocus(Item(kBrightness));
  testing::PressKey(Item(kBrightness), VK_RIGHT);
  EXPECT_EQ(TrackbarControl(Item(kBrightness)).Position(), 1);
  // Applied once, although the key gives the slider two notifications.
  imaging::PictureEditor once;
  once.SetPicture(BlockPicture(64, 64));
  once.AdjustBrightness(1);
  ASSERT_NE(testing::PixelAt(once.Picture().View(), 32, 32), kRed);
  EXPECT_EQ(testing::PixelAt(imaging::LoadPictureFile(Working()).View(), 32, 32),
            testing::PixelAt(once.Picture().View(), 32, 32));
}

TEST_F(IconCreatorWindowTest, WithoutSourcePictureSlidersToolsAndRestoreDoNothing) {
  testing::SetText(Item(kSourceBox), L"");
  const std::vector<char> working = FileBytes(Working());
  for (int tool : {0, 3, 5, 9, kCropTool}) ClickTool(tool);
  SetFocus(Item(kContrast));
  testing::PressKey(Item(kContrast), VK_RIGHT);
  Click(kRestoreButton);
  EXPECT_EQ(FileBytes(Working()), working);
  EXPECT_EQ(creator_.Editor().PictureWidth(), 64);
  EXPECT_FALSE(creator_.CropEditorOpen());
  // The preview's double-click still opens the crop editor.
  testing::SendMouse(Item(kPreview), WM_LBUTTONDBLCLK, {20, 20}, MK_LBUTTON);
  EXPECT_TRUE(creator_.CropEditorOpen());
}

TEST_F(IconCreatorWindowTest, ColourDialogSetsTheTransparencyColour) {
  prompts_.colourAnswers.push_back({.confirmed = true, .colour = RGB(200, 0, 0), .extendedError = 0});
  Click(kPickColourButton);
  ASSERT_EQ(prompts_.colourRequests.size(), 1u);
  EXPECT_EQ(prompts_.colourRequests[0].initial, RGB(255, 255, 255));
  EXPECT_TRUE(prompts_.colourRequests[0].fullOpen);
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), RGB(200, 0, 0));
  // The red block is transparent now and the white, transparent before, opaque again.
  const imaging::PixelView source = creator_.Pipeline().SourceBitmap().Pixels();
  EXPECT_EQ(testing::PixelAt(source, 32, 32), (Bgra{0, 0, 0, 0}));
  EXPECT_EQ(testing::PixelAt(source, 0, 0)[3], 255);
  Click(kPickColourButton);  // cancelled
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), RGB(200, 0, 0));
}

TEST_F(IconCreatorWindowTest, HoveringAToolMovesTheHighlightToIt) {
  HWND tool = Item(kToolFirst + 7);
  testing::SendMouse(tool, WM_MOUSEMOVE, {3, 3});
  const RECT shape = testing::PlaceInParent(Item(kToolHighlight));
  const RECT marked = testing::PlaceInParent(tool);
  EXPECT_EQ(shape.left, marked.left - 1);
  EXPECT_EQ(shape.top, marked.top - 1);
  EXPECT_EQ(shape.right, marked.right + 1);
}

TEST_F(IconCreatorWindowTest, EveryToolHasItsTip) {
  const wchar_t* tips[kToolCount] = {L"90",      L"180",  L"-90",  L"水平翻转", L"垂直翻转",
                                     L"3D 按钮", L"裁剪", L"锐化", L"模糊",     L"黑白"};
  HWND toolTips = testing::FindWindowOf(
      {.threadId = GetCurrentThreadId(), .className = TOOLTIPS_CLASSW, .visible = false, .filter = [this](HWND w) {
         return GetWindow(w, GW_OWNER) == creator_.Handle();
       }});
  ASSERT_NE(toolTips, nullptr);
  for (int i = 0; i < kToolCount; ++i) {
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = creator_.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Item(kToolFirst + i));
    tool.lpszText = text;
    SendMessageW(toolTips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, tips[i]) << i;
  }
}

// Screen readers find every command of the page with a name and a role; a
// tool's default action applies it, as its click does.
TEST_F(IconCreatorWindowTest, EveryCommandHasANameAndARoleForScreenReaders) {
  const std::vector<testing::AccessibleNode> tree = testing::AccessibleTree(creator_.Handle());
  auto nodeOf = [&](HWND window) -> const testing::AccessibleNode* {
    for (const auto& node : tree) {
      if (node.window == window && node.item == 0) return &node;
    }
    return nullptr;
  };
  const wchar_t* names[kToolCount] = {L"向右旋转 90 度", L"旋转 180 度", L"向左旋转 90 度", L"水平翻转", L"垂直翻转",
                                      L"3D 按钮",        L"裁剪",        L"锐化",           L"模糊",     L"黑白"};
  for (int i = 0; i < kToolCount; ++i) {
    SCOPED_TRACE(i);
    const testing::AccessibleNode* tool = nodeOf(Item(kToolFirst + i));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->name, names[i]);
    EXPECT_EQ(tool->role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(tool->defaultAction, L"按下");
  }
  // The system's own buttons are named by their text (Wine's objects give
  // them no button role, so only the name is asked).
  for (int id : {kBrowseSourceButton, kPickColourButton, kNextButton, kCloseButton}) {
    SCOPED_TRACE(id);
    const testing::AccessibleNode* button = nodeOf(Item(id));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->name.empty());
  }

  const std::vector<char> before = FileBytes(Working());
  IAccessible* blackAndWhite = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(Item(kToolFirst + 9), static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&blackAndWhite)),
            S_OK);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  EXPECT_EQ(blackAndWhite->accDoDefaultAction(self), S_OK);
  blackAndWhite->Release();
  testing::PumpMessages();
  EXPECT_NE(FileBytes(Working()), before);
}

TEST_F(IconCreatorWindowTest, CloseButtonUnloadsTheWindow) {
  Click(kNextButton);
  Click(kCloseButton);
  EXPECT_FALSE(creator_.IsLoaded());
}

TEST_F(IconCreatorWindowTest, WhileTheCropEditorIsOpenItsKeysActOnTheEditor) {
  ClickTool(9);  // 黑白: the working picture and the preview turn grey
  ClickTool(kCropTool);
  ASSERT_TRUE(creator_.CropEditorOpen());
  // The wizard's own buttons, page and banner make way meanwhile.
  const std::vector<int> wizard = {kBanner,     kDividingLine, kRestoreButton, kBackButton,
                                   kNextButton, kCloseButton,  kPageFirst};
  for (int id : wizard) EXPECT_FALSE(IsWindowVisible(Item(id))) << id;
  EXPECT_TRUE(IsWindowVisible(Item(kCropGuide)));
  EXPECT_EQ(Text(kCropHint), kCropHintText);
  const POINT centre = CropEditorCentre();
  POINT onScreen = centre;
  ClientToScreen(Item(kCropEditor), &onScreen);
  PaintNow();
  const std::uint32_t grey = ScreenPixel(onScreen);
  ASSERT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);

  // Alt+R is the editor's 恢复: the source file again, shown at once.
  AltKey(L'r');
  ASSERT_TRUE(creator_.CropEditorOpen());
  EXPECT_EQ(testing::PixelAt(creator_.Editor().Picture().View(), 32, 32), kRed);
  PaintNow();
  EXPECT_EQ(ScreenPixel(onScreen), 0xC80000u);

  // Esc leaves the editor, not the wizard, and the picture it showed is the
  // one in the preview and in the icon.
  DialogKey(WM_KEYDOWN, VK_ESCAPE);
  ASSERT_TRUE(creator_.IsLoaded());
  EXPECT_FALSE(creator_.CropEditorOpen());
  EXPECT_EQ(testing::PixelAt(imaging::LoadPictureFile(Working()).View(), 32, 32), kRed);
  const imaging::PixelView source = creator_.Pipeline().SourceBitmap().Pixels();
  EXPECT_EQ(testing::PixelAt(source, 32, 32), kRed);
  for (int id : wizard) EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
  EXPECT_FALSE(IsWindowVisible(Item(kCropGuide)));
  // The tool that opened it has the keyboard again.
  EXPECT_EQ(GetFocus(), Item(kToolFirst + kCropTool));

  // Alt+C is the editor's 关闭 while it is open, the wizard's close after.
  ClickTool(kCropTool);
  AltKey(L'c');
  ASSERT_TRUE(creator_.IsLoaded());
  EXPECT_FALSE(creator_.CropEditorOpen());
  AltKey(L'c');
  EXPECT_FALSE(creator_.IsLoaded());
}

// On every page as the wizard shows it (and with the crop editor open), no
// two controls the user can reach share an access key, and Tab visits the
// page's controls before the buttons below it.
TEST_F(IconCreatorWindowTest, AccessKeysAreUniqueAndPageControlsComeFirstInTabOrder) {
  const std::vector<int> belowThePages = {kRestoreButton, kBackButton, kNextButton, kCloseButton};
  auto check = [&](const char* step) {
    std::vector<HWND> reachable;
    CollectReachable(creator_.Handle(), reachable);
    std::map<wchar_t, std::wstring> keys;
    for (HWND control : reachable) {
      const wchar_t key = AccessKey(control);
      if (!key) continue;
      const auto [taken, fresh] = keys.emplace(key, testing::TextOf(control));
      EXPECT_TRUE(fresh) << step << ": " << Narrow(taken->second) << " and " << Narrow(testing::TextOf(control));
    }
    if (creator_.CropEditorOpen()) return;
    HWND page = Item(kPageFirst + creator_.Page());
    std::vector<HWND> order;
    HWND first = GetNextDlgTabItem(creator_.Handle(), nullptr, FALSE);
    for (HWND at = first; at && order.size() < 64; at = GetNextDlgTabItem(creator_.Handle(), at, FALSE)) {
      if (!order.empty() && at == first) break;
      order.push_back(at);
    }
    bool belowReached = false;
    for (HWND control : order) {
      const bool below = std::ranges::find(belowThePages, GetDlgCtrlID(control)) != belowThePages.end();
      if (!below) {
        EXPECT_FALSE(belowReached) << step << ": " << Narrow(testing::TextOf(control));
      }
      belowReached = belowReached || below;
    }
    ASSERT_FALSE(order.empty()) << step;
    EXPECT_TRUE(IsChild(page, order.front())) << step;
    if (creator_.Page() != 0) return;
    // The ten tools are on the way, each with its own key.
    for (int i = 0; i < kToolCount; ++i) {
      HWND tool = Item(kToolFirst + i);
      EXPECT_NE(std::ranges::find(order, tool), order.end()) << step << ": tool " << i;
      EXPECT_EQ(AccessKey(tool), static_cast<wchar_t>(L'0' + (i + 1) % 10)) << step << ": tool " << i;
    }
  };
  check("page 0");
  // A tool's key applies it, as a click does: 0 is 黑白.
  AltKey(L'0');
  const Bgra grey = testing::PixelAt(imaging::LoadPictureFile(Working()).View(), 32, 32);
  EXPECT_TRUE(grey[0] == grey[1] && grey[1] == grey[2] && grey != kRed) << int{grey[2]};
  // Enter on a tool that has the keyboard applies it too: 5 is 3D 按钮.
  const std::vector<char> beforeButton = FileBytes(Working());
  SetFocus(Item(kToolFirst + 5));
  DialogKey(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(creator_.Page(), 0);
  EXPECT_NE(FileBytes(Working()), beforeButton);
  ClickTool(kCropTool);
  check("crop editor");
  for (int id : {int{kCropButtonFirst}, kCropButtonFirst + 1, kCropButtonFirst + 2, int{kCropSquareBox}}) {
    EXPECT_NE(AccessKey(Item(id)), 0) << id;
  }
  Click(kCropButtonFirst + 2);
  Click(kNextButton);
  check("page 1");
  Click(kSizeBoxFirst + kCustomSizeIndex);
  testing::SetText(Item(kOutputBox), (folder_ / "keys.ico").wstring());
  check("page 1, custom size");
  Click(kNextButton);
  check("page 2");
  Click(kBackButton);
  check("page 1 after Back");
  Click(kNextButton);
  Click(kStartOverButton);
  check("page 0 after Start over");

  // The letters do what their captions say: Alt+O browses on either page,
  // Alt+B goes back on page 1.
  AltKey(L'o');
  EXPECT_EQ(prompts_.openRequests.size(), 1u);
  Click(kNextButton);
  AltKey(L'o');
  EXPECT_EQ(prompts_.saveRequests.size(), 1u);
  AltKey(L'b');
  EXPECT_EQ(creator_.Page(), 0);
  EXPECT_EQ(prompts_.openRequests.size(), 1u);
}

TEST_F(IconCreatorWindowTest, SliderThumbsStartInTheMiddle) {
  PaintNow();
  for (int id : {kBrightness, kContrast}) {
    RECT thumb{};
    RECT channel{};
    SendMessageW(Item(id), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessageW(Item(id), TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    EXPECT_NEAR((thumb.left + thumb.right) / 2, (channel.left + channel.right) / 2, 1) << id;
  }
}

// A page's frames hold only what belongs to the page: the same pixels as
// when the page was first shown, whatever page was shown before.
TEST_F(IconCreatorWindowTest, PagesLeaveNothingBehindInsideTheFramesOfTheNext) {
  auto frames = [this](std::initializer_list<int> ids) {
    SetFocus(Item(kCloseButton));  // no focus mark inside a frame
    PaintNow();
    std::vector<std::vector<std::uint32_t>> pixels;
    for (int id : ids) pixels.push_back(ScreenPixels(ScreenRect(Item(id))));
    return pixels;
  };
  const auto page0 = frames({kTransparencyGroup, kToolsGroup});
  ASSERT_FALSE(page0[0].empty());
  Click(kNextButton);
  testing::SetText(Item(kOutputBox), (folder_ / "frames.ico").wstring());
  const auto page1 = frames({kColourGroup, kSizesGroup});
  // Page 1's frames show none of page 0's preview or sliders: a frame's
  // inside is the window's colour wherever no control of its own lies.
  RECT inside = ScreenRect(Item(kSizesGroup));
  const RECT lastBox = ScreenRect(Item(kSizeBoxFirst + kLargestSizeIndex));
  const std::vector<std::uint32_t> belowBoxes =
      ScreenPixels({inside.left + 4, lastBox.bottom + 2, inside.right - 4, inside.bottom - 4});
  ASSERT_FALSE(belowBoxes.empty());
  EXPECT_EQ(std::ranges::count(belowBoxes, 0xF0F0F0u), std::ssize(belowBoxes));
  auto differing = [](const auto& shown, const auto& clean) {
    std::size_t count = 0;
    for (std::size_t f = 0; f < clean.size(); ++f) {
      for (std::size_t i = 0; i < clean[f].size(); ++i) count += i >= shown[f].size() || shown[f][i] != clean[f][i];
    }
    return count;
  };
  Click(kNextButton);
  Click(kBackButton);
  EXPECT_EQ(differing(frames({kColourGroup, kSizesGroup}), page1), 0u) << "page 1 after Back";
  Click(kNextButton);
  Click(kStartOverButton);
  EXPECT_EQ(differing(frames({kTransparencyGroup, kToolsGroup}), page0), 0u) << "page 0 after Start over";
}

TEST_F(IconCreatorWindowTest, TheToolHighlightLeavesNoTrail) {
  PaintNow();
  const RECT firstRing = ScreenRect(Item(kToolHighlight));
  const std::uint32_t before = ScreenPixel({firstRing.left, (firstRing.top + firstRing.bottom) / 2});
  for (int tool : {1, 2, 7, 9}) testing::SendMouse(Item(kToolFirst + tool), WM_MOUSEMOVE, {3, 3});
  PaintNow();
  // Where the first ring was the frame's inside shows again.
  EXPECT_NE(before, 0xF0F0F0u);
  EXPECT_EQ(ScreenPixel({firstRing.left, (firstRing.top + firstRing.bottom) / 2}), 0xF0F0F0u);
  EXPECT_EQ(ScreenPixel({(firstRing.left + firstRing.right) / 2, firstRing.top}), 0xF0F0F0u);
}

TEST(IconCreatorWindowWorkingFilesTest, TwoWindowsKeepTheirOwnWorkingFilesAndEachRemovesThemWhenItCloses) {
  testing::TempFolder folder;
  testing::ProgramFolderOverride program(folder.Path());
  testing::ScriptedPrompts prompts;
  WritePicture(folder / "iconcreate.bmp", BlockPicture(32, 32));
  // Every way a window goes: its close button, Esc, the close box, and the
  // object going without a close.
  const std::function<void(IconCreatorWindow&)> closes[] = {
      [](IconCreatorWindow& w) { ButtonControl(w.Item(kCloseButton)).Click(); },
      [](IconCreatorWindow& w) {
        MSG msg{w.Item(kNextButton), WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
        IsDialogMessageW(w.Handle(), &msg);
      },
      [](IconCreatorWindow& w) { SendMessageW(w.Handle(), WM_CLOSE, 0, 0); },
      [](IconCreatorWindow&) {},
  };
  for (const auto& close : closes) {
    std::filesystem::path first, second;
    {
      IconCreatorWindow one, two;
      ASSERT_TRUE(one.Create(nullptr));
      ASSERT_TRUE(two.Create(nullptr));
      first = one.Pipeline().WorkingFolder();
      second = two.Pipeline().WorkingFolder();
      EXPECT_NE(first, second);
      EXPECT_TRUE(std::filesystem::exists(first / "temp.bmp"));
      EXPECT_TRUE(std::filesystem::exists(first / "temp2.bmp"));
      close(one);
      if (!one.IsLoaded()) {
        EXPECT_FALSE(std::filesystem::exists(first));
      }
      EXPECT_TRUE(std::filesystem::exists(second / "temp.bmp"));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
  }
  // Nothing of them in the program folder.
  EXPECT_FALSE(std::filesystem::exists(folder / "temp.bmp"));
  EXPECT_FALSE(std::filesystem::exists(folder / "temp2.bmp"));
  EXPECT_TRUE(prompts.messages.empty());
}

// An existing icon file: the user is asked whether the sizes go into the
// icon there or a new icon takes the file's place, and gets what was answered.
TEST_F(IconCreatorWindowTest, ExistingIconFileAsksWhetherToAddTheSizesOrReplaceTheFile) {
  const std::filesystem::path output = folder_ / "existing.ico";
  const std::vector<int> sevenSizes = {16, 24, 32, 48, 64, 128, 0};  // 0 stands for 256
  auto writeSevenSizeIcon = [&] {
    IconSizeChoice seven;
    seven.checked = {true, true, true, true, false, true, false, false, true, true};  // 16 to 64, 128, 256
    const imaging::AlphaPixels blue = testing::UniformPicture(64, 64, {255, 0, 0, 255});
    ASSERT_EQ(WriteIconFile(blue.View(), seven, output, ExistingIcon::Replace).outcome, WriteIconOutcome::Written);
  };
  auto sizesIn = [&] {
    icons::IconFile icon;
    std::vector<int> sides;
    if (!icon.LoadIcon(output)) return sides;
    for (int i = 1; i <= icon.ImageCount(); ++i) sides.push_back(icon.ImageWidth(i));
    return sides;
  };
  struct Case {
    const char* name;
    PromptAnswer answer;
    int page;                // after Next on page 1
    std::vector<int> sides;  // of the icon in the file then
  };
  const Case cases[] = {
      {"yes adds the 16 to the icon there", PromptAnswer::Yes, 2, sevenSizes},
      {"no replaces the file with an icon of the 16 alone", PromptAnswer::No, 2, {16}},
      {"cancel writes nothing", PromptAnswer::Cancel, 1, sevenSizes},
  };
  Click(kNextButton);
  UntickAllSizes();
  Click(kSizeBoxFirst);  // 16 x 16 alone
  testing::SetText(Item(kOutputBox), output.wstring());
  for (const Case& c : cases) {
    writeSevenSizeIcon();
    const std::vector<char> before = FileBytes(output);
    icons::IconFile old;
    ASSERT_TRUE(old.LoadIcon(output));
    prompts_.messages.clear();
    prompts_.messageAnswers.push_back(c.answer);
    DialogKey(WM_KEYDOWN, VK_RETURN);  // Enter on page 1 writes
    ASSERT_EQ(prompts_.messages.size(), 1u) << c.name;
    const MessagePrompt& question = prompts_.messages[0];
    EXPECT_EQ(question.icon, PromptIcon::Question) << c.name;
    EXPECT_EQ(question.buttons, PromptButtons::YesNoCancel) << c.name;
    EXPECT_NE(question.text.find(output.wstring() + L" already exists."), std::wstring::npos) << question.text;
    EXPECT_NE(question.text.find(L"Yes: add the chosen sizes to the icon in it."), std::wstring::npos);
    EXPECT_NE(question.text.find(L"No: replace the file with a new icon of only the chosen sizes."),
              std::wstring::npos);
    EXPECT_EQ(creator_.Page(), c.page) << c.name;
    EXPECT_EQ(sizesIn(), c.sides) << c.name;
    if (c.answer == PromptAnswer::Cancel) {
      EXPECT_EQ(FileBytes(output), before) << c.name;
      EXPECT_EQ(GetFocus(), Item(kOutputBox)) << c.name;
      continue;
    }
    // The 16 is the new picture's; the sizes kept are the old ones, byte for byte.
    icons::IconFile icon;
    ASSERT_TRUE(icon.LoadIcon(output));
    auto bytes = [](const icons::IconFile& file, int index) {
      const auto data = file.ImageData(index);
      return std::vector<std::uint8_t>(data.begin(), data.end());
    };
    EXPECT_NE(bytes(icon, 1), bytes(old, 1)) << c.name;
    for (int i = 2; i <= icon.ImageCount(); ++i) EXPECT_EQ(bytes(icon, i), bytes(old, i)) << c.name << ", image " << i;
    // After Start over a second run asks again.
    Click(kStartOverButton);
    ASSERT_EQ(creator_.Page(), 0);
    Click(kNextButton);
  }
}

// The preview shows the picture as the icon will hold it: proportions kept,
// on whole rows, the rest showing the checkerboard.
TEST_F(IconCreatorWindowTest, PreviewOfAWidePictureIsLetterboxedOnWholeRows) {
  // Opaque red, no border of one colour (a blue corner), so nothing is keyed.
  imaging::AlphaPixels wide = testing::UniformPicture(300, 200, kRed);
  std::copy(kWhite.begin(), kWhite.end(), wide.View().Pixel(0, 199));
  const std::filesystem::path source = folder_ / "wide.bmp";
  WritePicture(source, std::move(wide));
  OpenPicture(source);
  ASSERT_TRUE(creator_.CropEditorOpen());
  DialogKey(WM_KEYDOWN, VK_ESCAPE);  // left uncut
  ASSERT_FALSE(creator_.CropEditorOpen());
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), kNoColour);
  const imaging::PixelView preview = creator_.Pipeline().Preview().Pixels();
  ASSERT_EQ(preview.width, preview.height);
  // 300 x 200 in a square of side n is n x 2n/3 rounded, centred.
  const int rows = (preview.width * 2 + 1) / 3;
  const int first = (preview.height - rows) / 2;
  for (int r = 0; r < preview.height; ++r) {
    const bool picture = r >= first && r < first + rows;
    for (int x = 1; x < preview.width; ++x) {
      const Bgra pixel = testing::PixelAt(preview, x, r);
      if (picture) {
        ASSERT_EQ(pixel, kRed) << "row " << r << ", column " << x;
      } else {
        ASSERT_TRUE(pixel == (Bgra{255, 255, 255, 255}) || pixel == (Bgra{0xCC, 0xCC, 0xCC, 255}))
            << "row " << r << ", column " << x;
      }
    }
  }
}

// Brightness and contrast are laid on the picture as it was: moving a slider
// away and back gives the very pixels back, however far it went.
TEST_F(IconCreatorWindowTest, SlidersApplyToThePictureAsLoaded) {
  imaging::AlphaPixels picture = BlockPicture(64, 64);
  for (int x = 0; x < 20; ++x) std::copy_n("\x00\xFF\xFF\xFF", 4, picture.View().Pixel(x, 30));  // yellow
  const std::filesystem::path source = folder_ / "yellow.bmp";
  WritePicture(source, std::move(picture));
  OpenPicture(source);
  const std::vector<char> original = FileBytes(Working());
  struct Step {
    int slider;
    WPARAM key;
    int presses;
  };
  const Step steps[] = {
      {kBrightness, VK_RIGHT, 5}, {kContrast, VK_LEFT, 30}, {kBrightness, VK_LEFT, 5}, {kContrast, VK_RIGHT, 30}};
  for (const Step& step : steps) {
    SetFocus(Item(step.slider));
    for (int i = 0; i < step.presses; ++i) testing::PressKey(Item(step.slider), static_cast<WORD>(step.key));
  }
  EXPECT_EQ(TrackbarControl(Item(kBrightness)).Position(), 0);
  EXPECT_EQ(TrackbarControl(Item(kContrast)).Position(), 0);
  EXPECT_EQ(FileBytes(Working()), original);
  // A tool used between the moves keeps its work, and the levels go on it anew.
  SetFocus(Item(kBrightness));
  for (int i = 0; i < 5; ++i) testing::PressKey(Item(kBrightness), VK_RIGHT);
  ClickTool(3);  // 水平翻转
  for (int i = 0; i < 5; ++i) testing::PressKey(Item(kBrightness), VK_LEFT);
  imaging::PictureEditor flipped;
  flipped.SetPicture(imaging::LoadPictureFile(source));
  flipped.FlipHorizontal();
  EXPECT_EQ(imaging::LoadPictureFile(Working()).Bytes(), flipped.Picture().Bytes());
}

// The colour key: on for a picture framed by its top-left colour, off for one
// that is not, and the user's to turn either way.
TEST_F(IconCreatorWindowTest, TopLeftColourIsKeyedOnlyForAPlainBorderAndTheBoxTurnsItOff) {
  EXPECT_EQ(Text(kKeyColourBox), L"使此颜色透明(&T)");
  EXPECT_TRUE(Checked(kKeyColourBox));  // the sample: white all round
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), RGB(255, 255, 255));
  AltKey(L't');
  EXPECT_FALSE(Checked(kKeyColourBox));
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), kNoColour);
  EXPECT_EQ(testing::PixelAt(creator_.Pipeline().SourceBitmap().Pixels(), 0, 0), kWhite);
  // The choice holds while the picture changes.
  ClickTool(4);
  EXPECT_FALSE(Checked(kKeyColourBox));
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), kNoColour);
  AltKey(L't');
  EXPECT_EQ(testing::PixelAt(creator_.Pipeline().SourceBitmap().Pixels(), 0, 0), (Bgra{0, 0, 0, 0}));

  // A photo-like picture: its top-left colour is one of many on its border.
  imaging::AlphaPixels photo = BlockPicture(64, 64);
  for (int x = 0; x < 64; x += 2) std::copy(kRed.begin(), kRed.end(), photo.View().Pixel(x, 0));
  const std::filesystem::path source = folder_ / "photo.bmp";
  WritePicture(source, std::move(photo));
  OpenPicture(source);
  EXPECT_FALSE(Checked(kKeyColourBox));
  EXPECT_EQ(creator_.Pipeline().SwatchColour(), RGB(255, 255, 255));
  EXPECT_EQ(creator_.Pipeline().TransparencyColour(), kNoColour);
  EXPECT_EQ(testing::PixelAt(creator_.Pipeline().SourceBitmap().Pixels(), 1, 63), kWhite);
}

// After every page change, however it was asked for, the keyboard goes on
// from the new page's first control: Tab moves, Enter and Esc work.
TEST_F(IconCreatorWindowTest, FocusIsOnTheFirstControlOfTheNewPageAfterEveryPageChange) {
  testing::SetText(Item(kOutputBox), (folder_ / "focus.ico").wstring());
  enum class How { AccessKey, Enter, Click };
  auto press = [this](How how, int button, wchar_t key) {
    switch (how) {
      case How::AccessKey: AltKey(key); break;
      case How::Enter:
        SetFocus(Item(button));
        DialogKey(WM_KEYDOWN, VK_RETURN);
        break;
      case How::Click:
        SetFocus(Item(button));  // as a click gives the button the focus
        Click(button);
        break;
    }
  };
  struct Change {
    int button;
    wchar_t key;
    int page;   // shown after it
    int first;  // the control that has the focus then
  };
  const Change changes[] = {
      {kNextButton, L'n', 1, kSizeBoxFirst},   {kNextButton, L'n', 2, kStartOverButton},
      {kBackButton, L'b', 1, kSizeBoxFirst},   {kBackButton, L'b', 0, kSourceBox},
      {kNextButton, L'n', 1, kSizeBoxFirst},   {kNextButton, L'n', 2, kStartOverButton},
      {kStartOverButton, L's', 0, kSourceBox},
  };
  for (How how : {How::AccessKey, How::Enter, How::Click}) {
    for (const Change& change : changes) {
      prompts_.messageAnswers.push_back(PromptAnswer::No);  // the icon written before: replace it
      press(how, change.button, change.key);
      const std::string step = std::to_string(static_cast<int>(how)) + " to page " + std::to_string(change.page);
      ASSERT_EQ(creator_.Page(), change.page) << step;
      EXPECT_EQ(GetFocus(), Item(change.first)) << step;
      // Tab goes on to another control of the window that the user can use.
      DialogKey(WM_KEYDOWN, VK_TAB);
      HWND next = GetFocus();
      EXPECT_NE(next, Item(change.first)) << step;
      EXPECT_TRUE(next && IsChild(creator_.Handle(), next) && IsWindowVisible(next) && IsWindowEnabled(next)) << step;
    }
  }
  // Enter on page 0 is Next; Esc closes the window.
  SetFocus(Item(kSourceBox));
  DialogKey(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(creator_.Page(), 1);
  DialogKey(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_FALSE(creator_.IsLoaded());
}

// A crop made with the keyboard alone: the tool by its access key, the
// rectangle by the arrows, the square option and Enter for 导出.
TEST_F(IconCreatorWindowTest, CropByKeyboard) {
  const std::filesystem::path source = folder_ / "keys.bmp";
  WritePicture(source, BlockPicture(300, 200));
  OpenPicture(source);
  ASSERT_TRUE(creator_.CropEditorOpen());
  DialogKey(WM_KEYDOWN, VK_ESCAPE);
  HWND before = GetFocus();
  AltKey(L'7');  // 裁剪
  ASSERT_TRUE(creator_.CropEditorOpen());
  ASSERT_EQ(GetFocus(), Item(kCropEditor));
  auto key = [this](WORD virtualKey, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    DialogKey(WM_KEYDOWN, virtualKey);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  };
  struct Step {
    const char* name;
    WORD key;
    bool shift;
    int presses;
    imaging::PictureRect marked;
  };
  // The picture is shown at its own size at 96 DPI: one step a pixel.
  const Step steps[] = {
      {"an arrow marks the middle square", VK_RIGHT, false, 1, {50, 0, 200, 200}},
      {"right moves", VK_RIGHT, false, 3, {53, 0, 200, 200}},
      {"left moves back", VK_LEFT, false, 1, {52, 0, 200, 200}},
      {"shift left narrows", VK_LEFT, true, 10, {52, 0, 190, 200}},
      {"shift up lowers", VK_UP, true, 20, {52, 0, 190, 180}},
      {"down moves", VK_DOWN, false, 5, {52, 5, 190, 180}},
      {"down stops at the edge", VK_DOWN, false, 30, {52, 20, 190, 180}},
      {"shift right widens up to the edge", VK_RIGHT, true, 100, {52, 20, 248, 180}},
  };
  for (const Step& step : steps) {
    for (int i = 0; i < step.presses; ++i) key(step.key, step.shift);
    const auto marked = creator_.Editor().Selection();
    ASSERT_TRUE(marked) << step.name;
    EXPECT_EQ((std::array{marked->left, marked->top, marked->width, marked->height}),
              (std::array{step.marked.left, step.marked.top, step.marked.width, step.marked.height}))
        << step.name;
  }
  EXPECT_EQ(Text(kCropMarked), L"Marked: 248 x 180 pixels");
  // The square option, by its access key: the shorter side for both.
  AltKey(L'q');
  EXPECT_TRUE(Checked(kCropSquareBox));
  EXPECT_EQ(Text(kCropMarked), L"Marked: 180 x 180 pixels");
  SetFocus(Item(kCropEditor));
  key(VK_LEFT, true);
  EXPECT_EQ(Text(kCropMarked), L"Marked: 179 x 179 pixels");
  DialogKey(WM_KEYDOWN, VK_RETURN);  // 导出
  EXPECT_FALSE(creator_.CropEditorOpen());
  EXPECT_EQ(PictureSize(Working()), (Size{179, 179}));
  EXPECT_EQ(GetFocus(), before);  // where the keyboard was
}

TEST_F(IconCreatorWindowTest, ScreenshotsOfEveryPageAndTheCropEditor) {
  const std::filesystem::path output = folder_ / "shot.ico";
  for (UINT dpi : {96u, 144u}) {
    if (dpi != creator_.Dpi()) {
      RECT frame{};
      GetWindowRect(creator_.Handle(), &frame);
      // At the top-left corner, so that the larger window stays on the screen.
      RECT suggested{0, 0, MulDiv(frame.right - frame.left, dpi, 96), MulDiv(frame.bottom - frame.top, dpi, 96)};
      SendMessageW(creator_.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      ASSERT_EQ(creator_.Dpi(), dpi);
    }
    const std::string suffix = "_" + std::to_string(dpi) + ".bmp";
    auto shoot = [&](const std::string& name) {
      RedrawWindow(creator_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      testing::PumpMessages();
      EXPECT_TRUE(testing::SaveScreenshot({creator_.Handle()}, "icon_creator_" + name + suffix)) << name;
    };
    shoot("page0");
    ClickTool(kCropTool);
    const POINT centre = CropEditorCentre();
    Drag({centre.x - 40, centre.y - 30}, {centre.x + 20, centre.y + 25});
    shoot("crop_editor");
    Click(kCropButtonFirst + 2);
    Click(kNextButton);
    Click(kSizeBoxFirst + kCustomSizeIndex);
    shoot("page1");
    Click(kSizeBoxFirst + kCustomSizeIndex);
    ChooseOutput(output);
    prompts_.messageAnswers.push_back(PromptAnswer::No);  // the icon of the shots before: replaced
    Click(kNextButton);
    ASSERT_EQ(creator_.Page(), 2);
    shoot("page2");
    Click(kBackButton);
    shoot("page1_after_back");
    Click(kNextButton);
    Click(kStartOverButton);
    shoot("page0_after_start_over");
    // A wide photo-like picture left uncut: letterboxed in the preview, not keyed.
    imaging::AlphaPixels wide = BlockPicture(300, 180);
    for (int x = 0; x < 300; x += 3) std::copy(kRed.begin(), kRed.end(), wide.View().Pixel(x, 179));
    const std::filesystem::path widePath = folder_ / ("wide" + suffix);
    WritePicture(widePath, std::move(wide));
    OpenPicture(widePath);
    ASSERT_TRUE(creator_.CropEditorOpen());
    DialogKey(WM_KEYDOWN, VK_ESCAPE);
    shoot("page0_wide_picture");
  }
}

}  // namespace
}  // namespace quenby::creator
