// The folder browser: properties, special folders, the real dialog driven as
// a user would, and the browse callback against a window that records what
// the dialog would be asked to do.
#include "dialogs/win/folder_browser.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dialogs/win/browse_callback.h"
#include "platform/testing/window_testing.h"
#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/win/system_message.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::dialogs {
namespace {

using namespace quenby::testing;
using dialogs::ItemIdList;

ItemIdList ItemOfFolder(int csidl) {
  ItemIdList item;
  SHGetSpecialFolderLocation(nullptr, csidl, item.put());
  return item;
}

ItemIdList ItemOfPath(const std::wstring& path) {
  ItemIdList item;
  SHParseDisplayName(path.c_str(), nullptr, item.put(), 0, nullptr);
  return item;
}

// Any child of the dialog that shows exactly this text.
bool ShowsText(HWND dialog, const std::wstring& text) {
  struct Search {
    const std::wstring* text;
    bool found;
  } search{&text, false};
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        s->found = s->found || TextOf(child) == *s->text;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class FolderBrowserTest : public ::testing::Test {
 protected:
  FolderBrowserTest() { std::filesystem::create_directories(folder_.Path() / L"图标"); }
  std::wstring Folder() const { return (folder_.Path() / L"图标").wstring(); }

 private:
  ComApartment apartment_;
  testing::TempFolder folder_;
};

TEST_F(FolderBrowserTest, PropertiesAndTheirFlags) {
  FolderBrowser browse;
  EXPECT_EQ(browse.Title(), L"Choose Folder");
  EXPECT_EQ(browse.hWndOwner(), nullptr);
  EXPECT_EQ(browse.InitialDir(), L"");
  EXPECT_EQ(browse.RootDir(), L"");
  EXPECT_EQ(browse.DisplayName(), L"");
  EXPECT_EQ(browse.Flags(), 0u);
  browse.FileSystemOnly(true);
  EXPECT_EQ(browse.Flags(), 9u);
  browse.EditBox(true);
  browse.UseNewUI(true);
  EXPECT_EQ(browse.Flags(), 0x59u);
  browse.StatusText(true);
  browse.ValidateEditBox(true);
  EXPECT_EQ(browse.Flags(), 0x7Du);
}

TEST_F(FolderBrowserTest, SpecialFolderLocation) {
  const FolderBrowser browse;
  wchar_t documents[MAX_PATH]{};
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents), S_OK);
  const std::wstring path = browse.SpecialFolderLocation(CSIDL_PERSONAL);
  EXPECT_EQ(path, documents);
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.back(), L'\\');
  EXPECT_EQ(browse.SpecialFolderLocation(CSIDL_CONTROLS), L"");  // no file-system path
  EXPECT_EQ(browse.SpecialFolderLocation(0x7FFF), L"");          // no such folder
}

// The chosen folder comes back in both dialog styles, with its display name,
// and the status line shows the starting folder the callback selected.
TEST_F(FolderBrowserTest, ConfirmedStartingFolder) {
  for (const bool newUI : {false, true}) {
    FolderBrowser browse;
    browse.Title(L"选择文件夹");
    browse.InitialDir(Folder());
    browse.FileSystemOnly(true);
    browse.EditBox(newUI);
    browse.UseNewUI(newUI);
    browse.StatusText(!newUI);  // the resizable style has no status line
    bool titleShown = false;
    bool statusShown = false;
    ModalDriver driver([&](HWND box) {
      titleShown = WaitUntil([&] { return ShowsText(box, L"选择文件夹"); });
      statusShown = newUI || WaitUntil([&] { return ShowsText(box, Folder()); });
      PostCommand(box, IDOK);
    });
    const std::wstring chosen = browse.BrowseForFolder();
    driver.Finish();
    ASSERT_TRUE(driver.Found()) << newUI;
    EXPECT_FALSE(driver.ForcedClose());
    EXPECT_TRUE(titleShown);
    EXPECT_TRUE(statusShown);
    EXPECT_EQ(chosen, Folder()) << newUI;
    // Windows gives the folder's display name; Wine puts its full path there.
    EXPECT_TRUE(browse.DisplayName() == L"图标" || browse.DisplayName() == Folder()) << Narrow(browse.DisplayName());
  }
}

TEST_F(FolderBrowserTest, CancelAndVirtualItemsAnswerEmpty) {
  FolderBrowser browse;
  browse.InitialDir(Folder());
  ModalDriver cancel([](HWND box) { PostCommand(box, IDCANCEL); });
  EXPECT_EQ(browse.BrowseForFolder(), L"");
  cancel.Finish();
  EXPECT_TRUE(cancel.Found());

  // The user picks My Computer, which has no file-system path.
  const ItemIdList computer = ItemOfFolder(CSIDL_DRIVES);
  ASSERT_TRUE(computer);
  ModalDriver pick([&](HWND box) {
    SendMessageW(box, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(computer.get()));
    PostCommand(box, IDOK);
  });
  EXPECT_EQ(browse.BrowseForFolder(), L"");
  pick.Finish();
  EXPECT_TRUE(pick.Found());
  EXPECT_FALSE(pick.ForcedClose());
}

// A typed name that does not exist fails validation on Windows; the
// callback's answer closes the dialog, which then answers no folder. Wine's
// dialog ignores the edit box and answers the folder selected in the tree.
TEST_F(FolderBrowserTest, TypedNameThatFailsValidationClosesWithoutAFolder) {
  FolderBrowser browse;
  browse.InitialDir(Folder());
  browse.EditBox(true);
  browse.ValidateEditBox(true);
  browse.StatusText(true);
  ModalDriver driver([](HWND box) {
    SetWindowTextW(FindDescendant(box, L"Edit"), L"Q:\\不存在\\zz");
    PostCommand(box, IDOK);
  });
  const std::wstring chosen = browse.BrowseForFolder();
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_FALSE(driver.ForcedClose());
  EXPECT_TRUE(chosen.empty() || chosen == Folder()) << Narrow(chosen);
}

// The library's export browser, opened again and again while its folder's
// parents change (as a temporary folder's do): the tree holds the starting
// folder every time, at once, and OK answers it.
TEST_F(FolderBrowserTest, StartingFolderHoldsRunAfterRun) {
  const std::filesystem::path parent = std::filesystem::path(Folder()).parent_path();
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(run);
    std::filesystem::create_directories(parent / ("sibling " + std::to_string(run)));
    FolderBrowser browse;
    browse.InitialDir(run % 2 ? Folder() + L"\\" : Folder());
    browse.FileSystemOnly(true);
    browse.EditBox(true);
    browse.UseNewUI(true);
    std::wstring selected;
    ModalDriver driver([&](HWND box) {
      selected = SelectedTreeText(box);
      PostCommand(box, IDOK);
    });
    const std::wstring chosen = browse.BrowseForFolder();
    driver.Finish();
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(selected, L"图标");
    EXPECT_EQ(chosen, Folder());
  }
}

// Wine answers the tree's selection whatever the folder box holds; a folder
// typed there (in full, or below the selected one) is what comes back, and
// text that names no folder, or the selection's own name, leaves the selection.
TEST_F(FolderBrowserTest, AFolderTypedIntoTheFolderBoxIsTheAnswer) {
  const std::filesystem::path other = std::filesystem::path(Folder()).parent_path() / L"其他 folder";
  std::filesystem::create_directories(other);
  std::filesystem::create_directories(std::filesystem::path(Folder()) / L"below");
  struct Case {
    std::wstring typed, answer;
  } cases[] = {
      {other.wstring(), other.wstring()},
      {L"  " + other.wstring() + L"\\ ", other.wstring()},
      {L"below", Folder() + L"\\below"},
      {L"图标", Folder()},
      {L"", Folder()},
      {L"Q:\\不存在", Folder()},
      {L"no such folder", Folder()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.typed));
    FolderBrowser browse;
    browse.InitialDir(Folder());
    browse.FileSystemOnly(true);
    browse.EditBox(true);
    browse.UseNewUI(true);
    ModalDriver driver([&](HWND box) {
      SetWindowTextW(FindDescendant(box, L"Edit"), c.typed.c_str());
      PostCommand(box, IDOK);
    });
    const std::wstring chosen = browse.BrowseForFolder();
    driver.Finish();
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(chosen, c.answer);
  }
  // Cancel answers nothing, whatever was typed.
  FolderBrowser browse;
  browse.InitialDir(Folder());
  browse.EditBox(true);
  ModalDriver driver([&](HWND box) {
    SetWindowTextW(FindDescendant(box, L"Edit"), other.wstring().c_str());
    PostCommand(box, IDCANCEL);
  });
  EXPECT_EQ(browse.BrowseForFolder(), L"");
  driver.Finish();
}

TEST_F(FolderBrowserTest, RejectedPathsRaiseBeforeTheDialogOpens) {
  SetProgramName("Tessera");
  for (const bool root : {true, false}) {
    FolderBrowser browse;
    if (root)
      browse.RootDir(L"   ");
    else
      browse.InitialDir(L"   ");
    ModalDriver driver([](HWND box) { PostCommand(box, IDCANCEL); }, std::chrono::seconds(2));
    try {
      browse.BrowseForFolder();
      ADD_FAILURE() << "no error";
    } catch (const ObjectError& error) {
      EXPECT_EQ(error.Number(), static_cast<std::int32_t>(0x80047148u + ERROR_INVALID_NAME));
      EXPECT_EQ(error.Source(), "Tessera.FolderBrowser");
      EXPECT_FALSE(error.Description().empty());
      EXPECT_EQ(Widen(error.Description()), SystemMessage(ERROR_INVALID_NAME));
    }
    driver.Finish();
    EXPECT_FALSE(driver.Found());
  }
}

// A root the shell cannot parse leaves the tree at the desktop, where the
// starting folder can still be chosen.
TEST_F(FolderBrowserTest, UnparsableRootFallsBackToTheDesktop) {
  FolderBrowser browse;
  browse.RootDir(L"Q:\\no\\such\\folder");
  browse.InitialDir(Folder());
  ModalDriver driver([](HWND box) { PostCommand(box, IDOK); });
  EXPECT_EQ(browse.BrowseForFolder(), Folder());
  driver.Finish();
  EXPECT_TRUE(driver.Found());
}

// What the callback asks of the dialog, recorded by a window standing in for it.
class RecordingDialog {
 public:
  struct Request {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::wstring text;  // for status texts
  };

  RecordingDialog() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"QuenbyRecordingBrowseDialog";
    RegisterClassW(&windowClass);
    window_.reset(
        CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this));
  }
  HWND Window() const { return window_.get(); }
  std::vector<Request> Take() { return std::exchange(requests_, {}); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<RecordingDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message >= WM_USER) {
      Request request{message, wParam, lParam, {}};
      if (message == BFFM_SETSTATUSTEXTW) request.text = reinterpret_cast<const wchar_t*>(lParam);
      self->requests_.push_back(request);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  WindowHandle window_;
  std::vector<Request> requests_;
};

TEST_F(FolderBrowserTest, CallbackSelectsReportsAndRefuses) {
  RecordingDialog dialog;
  const ItemIdList start = ItemOfPath(Folder());
  ASSERT_TRUE(start);
  using dialogs::BrowseCallbackProc;

  BrowseState state;
  const auto data = reinterpret_cast<LPARAM>(&state);
  EXPECT_EQ(BrowseCallbackProc(dialog.Window(), BFFM_INITIALIZED, 0, data), 0);
  EXPECT_TRUE(dialog.Take().empty());
  state.startingFolder = start.get();
  EXPECT_EQ(BrowseCallbackProc(dialog.Window(), BFFM_INITIALIZED, 0, data), 0);
  auto requests = dialog.Take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].message, static_cast<UINT>(BFFM_SETSELECTIONW));
  EXPECT_EQ(requests[0].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(requests[0].lParam, reinterpret_cast<LPARAM>(start.get()));

  const ItemIdList controlPanel = ItemOfFolder(CSIDL_CONTROLS);
  struct {
    PCIDLIST_ABSOLUTE item;
    std::wstring status;
  } selections[] = {{start.get(), Folder()}, {controlPanel.get(), L""}};
  for (const auto& selection : selections) {
    EXPECT_EQ(BrowseCallbackProc(dialog.Window(), BFFM_SELCHANGED, reinterpret_cast<LPARAM>(selection.item), data), 0);
    requests = dialog.Take();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].message, static_cast<UINT>(BFFM_SETSTATUSTEXTW));
    EXPECT_EQ(requests[0].text, selection.status);
    EXPECT_EQ(state.selectedPath, selection.status);  // what a typed relative name starts from
  }

  // A typed name that failed validation: OK is disabled, the status says why,
  // and the answer 0 lets the dialog close.
  EXPECT_EQ(BrowseCallbackProc(dialog.Window(), BFFM_VALIDATEFAILEDW, reinterpret_cast<LPARAM>(L"Q:\\不存在"), data),
            0);
  requests = dialog.Take();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].message, static_cast<UINT>(BFFM_ENABLEOK));
  EXPECT_EQ(requests[0].lParam, 0);
  EXPECT_EQ(requests[1].message, static_cast<UINT>(BFFM_SETSTATUSTEXTW));
  EXPECT_EQ(requests[1].text, L"Path invalid: Q:\\不存在");

  EXPECT_EQ(BrowseCallbackProc(dialog.Window(), BFFM_IUNKNOWN, 0, data), 0);
  EXPECT_TRUE(dialog.Take().empty());
}

}  // namespace
}  // namespace quenby::dialogs
