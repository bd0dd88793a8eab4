// The library on the system's own shell32.dll and on a collection: export of
// every icon (checked against wrestool by compare_exports_with_wrestool.sh)
// and screenshots for reviewers.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include "library/core/best_image.h"
#include "library/win/icon_library_window.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/controls.h"

namespace quenby::library {
namespace {

using namespace quenby::testing;

std::filesystem::path SystemShell32() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(folder) / L"shell32.dll";
}

class Shell32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.Create(nullptr));
    library_.Show(SW_SHOWNORMAL);
    PumpMessages();
  }
  void TearDown() override { library_.Destroy(); }

  ComApartment com_;
  TempFolder folder_;
  ProgramFolderOverride useFolder_{folder_.Path()};  // no config.ini: collection 0 is shell32.dll
  ScriptedPrompts prompts_;
  IconLibraryWindow library_;
};

TEST_F(Shell32Test, ExportsEveryIconAndShowsA256Image) {
  EXPECT_EQ(library_.PathLine(), SystemShell32().wstring());
  ASSERT_GT(library_.IconCount(), 100);

  const auto out = BinaryPath("library/tests/shell32_export");
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  FolderResult chosen;
  chosen.confirmed = true;
  chosen.path = out.wstring();
  prompts_.folderAnswers.push_back(chosen);
  // One question for all of them, answered Yes (no file is there yet).
  std::wstring question;
  ModalDriver driver([&](HWND box) {
    for (HWND label : Controls(box, L"Static")) question += TextOf(label);
    SaveScreenshot({box}, "library_shell32_export_question.bmp");
    PostCommand(box, IDYES);
  });
  library_.RunCommand(kExportAllButton);
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_NE(question.find(L"Save " + std::to_wstring(library_.IconCount()) + L" icons to " + out.wstring() + L"?"),
            std::wstring::npos);
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), library_.IconCount());

  // The first icon with a 256-pixel image, that image selected in the grid.
  int withLarge = 0;
  int largeImage = 0;
  for (int n = 1; n <= library_.IconCount() && withLarge == 0; ++n) {
    for (int i = 1; i <= library_.IconAt(n).ImageCount(); ++i) {
      if (ShownWidth(library_.IconAt(n), i) == 256) {
        withLarge = n;
        largeImage = i;
        break;
      }
    }
  }
  if (withLarge == 0) GTEST_SKIP() << "this system's shell32.dll has no 256-pixel image";
  ListViewControl(library_.IconList()).Select(withLarge - 1);
  ListViewControl(library_.IconList()).EnsureVisible(withLarge - 1);
  library_.Grid().Selected(largeImage, true);
  SetFocus(library_.Grid().Handle());
  library_.Grid().EnsureVisible(largeImage);
  PumpMessages();
  EXPECT_TRUE(library_.Grid().HasPicture(largeImage));
  EXPECT_TRUE(SaveScreenshot({library_.Handle()}, "library_shell32_256.bmp"));
}

TEST_F(Shell32Test, ShowsACollection) {
  library_.LoadIconFile(BinaryPath("app/Collections/crystal.dll"));
  ASSERT_EQ(library_.IconCount(), 12);
  for (int n = 1; n <= 12; ++n) {
    const icons::IconFile& icon = library_.IconAt(n);
    ASSERT_EQ(icon.ImageCount(), 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(icon.Entry(i).wBitCount, 32);
  }
  PumpMessages();
  EXPECT_TRUE(SaveScreenshot({library_.Handle()}, "library_collection.bmp"));
}

int PicturesMade(const IconLibraryWindow& library) {
  return ImageList_GetImageCount(ListView_GetImageList(library.IconList(), LVSIL_NORMAL));
}

// The list's picture for `item`, as the list asks for it when it draws the item.
int PictureOf(const IconLibraryWindow& library, int item) {
  LVITEMW asked{};
  asked.mask = LVIF_IMAGE;
  asked.iItem = item;
  return ListView_GetItem(library.IconList(), &asked) ? asked.iImage : -1;
}

// The window is drawn before its first collection is read, then lists it.
TEST_F(Shell32Test, ShowsAtOnceThenListsTheCollection) {
  IconLibraryWindow library;
  ASSERT_TRUE(library.Create(nullptr));
  EXPECT_EQ(library.IconCount(), 0);
  library.Show(SW_SHOWNOACTIVATE);
  PumpMessages();
  EXPECT_EQ(library.PathLine(), SystemShell32().wstring());
  EXPECT_GT(library.IconCount(), 100);
  library.Destroy();

  // A file loaded before the window is up is what it shows.
  const auto module = BinaryPath("icons/tests/data") / "icons_test_module.dll";
  IconLibraryWindow early;
  ASSERT_TRUE(early.Create(nullptr));
  early.LoadIconFile(module);
  early.Show(SW_SHOWNOACTIVATE);
  PumpMessages();
  EXPECT_EQ(early.PathLine(), module.wstring());
  EXPECT_EQ(early.IconCount(), 4);
  early.Destroy();
}

// Pictures are made for the items the list shows, as it shows them, at the DPI's size.
TEST_F(Shell32Test, MakesOnlyThePicturesTheListShowsAtTheDpisSize) {
  PumpMessages();
  const int made = PicturesMade(library_);
  EXPECT_GT(made, 0);
  EXPECT_LT(made, library_.IconCount() / 2);
  const int last = library_.IconCount() - 1;
  EXPECT_GE(PictureOf(library_, last), made);  // made when asked, after the others
  EXPECT_EQ(PicturesMade(library_), made + 1);
  EXPECT_EQ(PictureOf(library_, last), made);  // and kept

  for (const UINT dpi : {144u, 96u}) {
    RECT frame{};
    GetWindowRect(library_.Handle(), &frame);
    // The window as large as at the new DPI, near the screen's corner.
    const auto scaled = [&](LONG length) {
      return MulDiv(length, static_cast<int>(dpi), static_cast<int>(library_.Dpi()));
    };
    RECT suggested{20, 20, 20 + scaled(frame.right - frame.left), 20 + scaled(frame.bottom - frame.top)};
    SendMessageW(library_.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    SetWindowPos(library_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    for (int i = 0; i < 10; ++i) {
      PumpMessages();
      Sleep(10);
    }
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(ListView_GetImageList(library_.IconList(), LVSIL_NORMAL), &width, &height);
    EXPECT_EQ(width, ScaleForDpi(48, dpi));
    EXPECT_EQ(height, ScaleForDpi(48, dpi));
    RedrawWindow(library_.IconList(), nullptr, nullptr, RDW_UPDATENOW);
    EXPECT_GT(PicturesMade(library_), 0) << dpi;
    EXPECT_LT(PicturesMade(library_), library_.IconCount() / 2) << dpi;
    if (dpi == 144) {
      EXPECT_TRUE(SaveScreenshot({library_.Handle()}, "library_shell32_144.bmp"));
    }
  }
}

// The listing reads the module once and lets go of it when it is done.
TEST_F(Shell32Test, LetsGoOfTheModuleOnceListed) {
  const auto copy = folder_.Path() / "copy of shell32.dll";
  std::filesystem::copy_file(SystemShell32(), copy);
  library_.LoadIconFile(copy);
  ASSERT_GT(library_.IconCount(), 100);
  std::error_code error;
  EXPECT_TRUE(std::filesystem::remove(copy, error)) << error.message();
}

}  // namespace
}  // namespace quenby::library
