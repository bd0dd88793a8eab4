// The file dialog with preview, shown for real: results, centring, the
// preview's trip into the dialog and back, and the events on the way.
#include "dialogs/win/preview_file_dialog.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/core/dialog_errors.h"
#include "dialogs/core/dialog_geometry.h"
#include "platform/testing/window_testing.h"
#include "platform/core/error.h"
#include "platform/win/handles.h"
#include "platform/testing/test_paths.h"

namespace quenby::dialogs {
namespace {

using namespace quenby::testing;
using Event = std::pair<std::wstring, std::wstring>;

// Events arrive on the dialog's thread while the driver thread looks at them.
class EventLog {
 public:
  // The lambda captures this, so the log must outlive the dialog it is handed to; the tests
  // declare the log before the dialog for that reason.
  dialogs::PreviewItemChangedHandler Handler() {
    return [this](const std::wstring& path, const std::wstring& ext) {
      std::lock_guard lock(mutex_);
      events_.emplace_back(path, ext);
    };
  }
  // Returns a copy taken under the lock, so a caller can walk the list while the dialog's thread
  // goes on adding to it.
  std::vector<Event> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Searches the copy from Events() and takes no lock itself: the mutex is not recursive, and
  // holding it here while calling Events() would deadlock.
  bool Has(const Event& event) const {
    const auto all = Events();
    return std::find(all.begin(), all.end(), event) != all.end();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

// A caller's window with a control that serves as the preview.
class PreviewHost {
 public:
  // previewHeight is the outer height, border included: the default 120 leaves a client area 118
  // high.
  explicit PreviewHost(int previewHeight = 120)
      : window_(CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 50, 50, 400, 300, nullptr, nullptr, nullptr,
                                nullptr)),
        preview_(CreateWindowExW(0, L"STATIC", L"preview", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 300,
                                 previewHeight, window_.get(), nullptr, nullptr, nullptr)) {
    // The host has to be visible, or IsWindowVisible would be false for the preview whatever its
    // own style says. It is shown without being activated, so it does not take the focus.
    ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
    // The subclass keeps the address of destroyMessages_, which ties it to this object's place in
    // memory; hence no copying.
    SetWindowSubclass(preview_, CountDestroy, 1, reinterpret_cast<DWORD_PTR>(&destroyMessages_));
  }
  // Runs before window_ is destroyed and takes the preview with it, so the WM_DESTROY of that
  // normal end no longer reaches the counter.
  ~PreviewHost() { RemoveWindowSubclass(preview_, CountDestroy, 1); }
  PreviewHost(const PreviewHost&) = delete;
  PreviewHost& operator=(const PreviewHost&) = delete;
  // WM_DESTROY messages the preview received: a control told to go is broken
  // even when it survives.
  int DestroyMessages() const { return destroyMessages_; }
  HWND Window() const { return window_.get(); }
  HWND Preview() const { return preview_; }
  // A client rectangle starts at 0, so its bottom is the height.
  int PreviewClientHeight() const {
    RECT client{};
    GetClientRect(preview_, &client);
    return client.bottom;
  }
  // Relative to whatever parent the preview has at the moment. Two results can be compared when
  // the parent was the same both times, as it is before and after a dialog.
  RECT PreviewInParent() const {
    RECT rect{};
    GetWindowRect(preview_, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(preview_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

 private:
  static LRESULT CALLBACK CountDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR count) {
    // Counts and then passes the message on, so the control still behaves as it would without the
    // subclass.
    if (message == WM_DESTROY) ++*reinterpret_cast<int*>(count);
    return DefSubclassProc(window, message, wParam, lParam);
  }

  // Must stay above preview_: members are built in order of declaration, and the preview is
  // created as a child of this window.
  WindowHandle window_;
  HWND preview_;  // destroyed with its parent
  int destroyMessages_ = 0;
};

// A folder holding a.ico, the one file the dialog lists.
class IconFolder {
 public:
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before a dialog lists the folder.
  IconFolder() { std::ofstream(folder_ / "a.ico") << "icon"; }
  std::wstring Path() const { return folder_.Path().wstring(); }
  std::wstring File() const { return (folder_.Path() / "a.ico").wstring(); }

 private:
  testing::TempFolder folder_;
};

// Selects the first item of the dialog's file list as a mouse click would.
bool SelectFirstFile(HWND dialog) {
  HWND list = nullptr;
  // The dialog creates and fills its list in its own time, so each try looks the control up again
  // and asks for its item count. A list that stays missing or empty gives false.
  if (!WaitUntil([&] {
        list = FindDescendant(dialog, WC_LISTVIEWW);
        return list && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0;
      })) {
    return false;
  }
  LVITEMW item{};
  // The mask names the bits to change and state gives their new values. The item's index, 0,
  // travels in wParam, so the structure needs nothing else.
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  return true;
}

// Measures against the whole screen, taskbar included, where PlacementOf uses the work area.
// grownBy is taken off the height first: a dialog 500 high that grew by 100 is expected at the top
// edge of a centred one 400 high.
bool IsCentred(HWND dialog, int grownBy) {
  RECT screen{};
  RECT bounds{};
  GetWindowRect(GetDesktopWindow(), &screen);
  GetWindowRect(dialog, &bounds);
  const dialogs::Point expected = dialogs::CentredOrigin(screen.right, screen.bottom, bounds.right - bounds.left,
                                                         bounds.bottom - bounds.top - grownBy);
  return bounds.left == expected.x && bounds.top == expected.y;
}

// Where the dialog and the preview in it ended up.
struct Placement {
  // The flags start false and the height 0, so a test whose driver never reached the dialog fails
  // its checks instead of passing on defaults.
  bool insideWorkArea = false;
  bool centredInWorkArea = false;
  bool clearOfControls = false;  // below every other control, "Open as read-only" among them
  bool insideClient = false;
  bool asTallAsTheWorkArea = false;
  int previewHeight = 0;
};

Placement PlacementOf(HWND dialog, HWND preview) {
  MONITORINFO monitor{};
  // GetMonitorInfoW needs the structure's size set before the call.
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT bounds{};
  GetWindowRect(dialog, &bounds);
  RECT client{};
  GetClientRect(dialog, &client);
  // Brings a control's screen rectangle into the dialog's client coordinates, so that the preview,
  // its siblings and the client area can be compared directly. The rectangle is mapped as its two
  // corner points.
  const auto inClient = [&](HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT place = inClient(preview);
  Placement seen;
  seen.insideWorkArea =
      bounds.left >= work.left && bounds.top >= work.top && bounds.right <= work.right && bounds.bottom <= work.bottom;
  // Compares sums of opposite edges, which are twice the centres, so nothing is lost to halving. A
  // difference of 1 is half a pixel, unavoidable when the spare space is odd: 301 wide in a work
  // area from 0 to 1000 may sit at 349 to 650, giving 999 against 1000.
  seen.centredInWorkArea = std::abs((bounds.left + bounds.right) - (work.left + work.right)) <= 1 &&
                           std::abs((bounds.top + bounds.bottom) - (work.top + work.bottom)) <= 1;
  // Strict on all four sides: a preview touching the edge of the client area counts as outside.
  seen.insideClient = place.left > 0 && place.top > 0 && place.right < client.right && place.bottom < client.bottom;
  seen.previewHeight = place.bottom - place.top;
  seen.asTallAsTheWorkArea = bounds.bottom - bounds.top == work.bottom - work.top;
  HWND readOnly = GetDlgItem(dialog, chx1);
  // Starts from the read-only box being there and visible. Without that, a dialog lacking the
  // control would pass the loop below without having shown that the preview clears it.
  seen.clearOfControls = readOnly && IsWindowVisible(readOnly);
  // Walks the direct children; controls nested deeper are represented by the child that holds
  // them.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[16]{};
    GetClassNameW(child, kind, 16);
    // #32770 is the window class of dialogs. Such a child is a container whose rectangle can span
    // the preview's place without covering it, so it is left out, as are hidden controls and the
    // preview itself. A class name cut to fit the buffer is still longer than this one and cannot
    // match by mistake.
    if (child == preview || !IsWindowVisible(child) || wcscmp(kind, L"#32770") == 0) continue;
    // One control reaching the preview's top edge is enough to make the answer false for good: a
    // bottom of 400 against a top of 400 already fails.
    seen.clearOfControls = seen.clearOfControls && inClient(child).bottom < place.top;
  }
  return seen;
}

TEST(PreviewFileDialog, StartsWithItsDocumentedValues) {
  const PreviewFileDialog dialog;
  EXPECT_FALSE(dialog.CenterDialog());
  EXPECT_FALSE(dialog.ShowPreview());
  EXPECT_EQ(dialog.DialogTitle(), L"");
  EXPECT_EQ(dialog.Filter(), L"");
  EXPECT_EQ(dialog.DefaultFilter(), 1);
  EXPECT_EQ(dialog.DefaultExt(), L"");
  EXPECT_EQ(dialog.InitialDir(), L"");
  EXPECT_EQ(dialog.hWndOwner(), nullptr);
  EXPECT_EQ(dialog.flags(), OFN_EXPLORER | OFN_LONGNAMES);
  EXPECT_EQ(dialog.MaxFileSize(), 1024);
  EXPECT_EQ(dialog.Filename(), L"");
  EXPECT_EQ(dialog.FileTitle(), L"");
  EXPECT_EQ(dialog.SelectedPath(), L"");
  EXPECT_EQ(dialog.FileCount(), 0);
}

TEST(PreviewFileDialog, OtherDialogTypesShowNothing) {
  PreviewFileDialog dialog;
  // One value on either side of the valid types 0 and 1.
  for (int type : {2, -1}) {
    // Nothing should appear, so the driver gives up after two seconds. Should a dialog open after
    // all, it is cancelled and the test fails instead of hanging.
    ModalDriver driver([](HWND box) { PostCommand(box, IDCANCEL); }, std::chrono::seconds(2));
    EXPECT_FALSE(dialog.Show(type)) << type;
    driver.Finish();
    EXPECT_FALSE(driver.Found()) << type;
  }
}

TEST(PreviewFileDialog, OwnerMustBeAWindow) {
  SetProgramName("Tessera");
  PreviewHost host;
  PreviewFileDialog dialog;
  dialog.hWndOwner(host.Window());
  try {
    dialog.hWndOwner(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0001)));
    FAIL() << "no error";
  } catch (const ObjectError& error) {
    // Error numbers are signed 32-bit values; the cast keeps the bits of the unsigned constant,
    // which makes it negative.
    EXPECT_EQ(error.Number(), static_cast<std::int32_t>(0x80044435u));
    EXPECT_EQ(error.Description(), "Invalid window handle");
    EXPECT_EQ(error.Source(), "Tessera.PreviewFileDialog");
  }
  // The rejected handle must not disturb the owner set before it. Null, next, is accepted and
  // means no owner.
  EXPECT_EQ(dialog.hWndOwner(), host.Window());
  dialog.hWndOwner(nullptr);
  EXPECT_EQ(dialog.hWndOwner(), nullptr);
}

TEST(PreviewFileDialog, ConfirmedFileFillsTheResultsAndCancelKeepsThem) {
  IconFolder folder;
  for (int type : {0, 1}) {
    // A new object for each type, so the second round also starts without a file name. Within a
    // round the same object is shown twice, to see that cancelling leaves the first answer alone.
    PreviewFileDialog dialog;
    dialog.Filter(L"Icons: (*.ico)|*.ico|All|*.*");
    dialog.InitialDir(folder.Path());
    // Differs from the empty text expected below, so that check also proves the driver read the
    // box.
    std::wstring shownName = L"unset";
    ModalDriver confirm([&](HWND box) {
      shownName = NameBoxText(box);
      SetNameBox(box, folder.File());
      PostCommand(box, IDOK);
    });
    // On a save, the overwrite prompt is not asked for, so the file is simply chosen.
    ASSERT_TRUE(dialog.Show(type)) << type;
    confirm.Finish();
    EXPECT_FALSE(confirm.ForcedClose());
    EXPECT_EQ(shownName, L"");
    EXPECT_EQ(dialog.Filename(), folder.File());
    EXPECT_EQ(dialog.FileTitle(), L"a.ico");
    EXPECT_EQ(dialog.SelectedPath(), folder.Path() + L"\\");
    EXPECT_EQ(dialog.FileCount(), 1);

    ModalDriver cancel([](HWND box) { PostCommand(box, IDCANCEL); });
    EXPECT_FALSE(dialog.Show(type));
    cancel.Finish();
    EXPECT_TRUE(cancel.Found());
    // The common dialogs report 0 for a cancel and another code for a failure, which tells apart
    // the two reasons for Show answering false.
    EXPECT_EQ(dialog.ExtendedError(), 0u);
    EXPECT_EQ(dialog.Filename(), folder.File());
    EXPECT_EQ(dialog.FileTitle(), L"a.ico");
    EXPECT_EQ(dialog.SelectedPath(), folder.Path() + L"\\");
  }
}

TEST(PreviewFileDialog, PreviewLivesInTheDialogWhileItIsOpen) {
  IconFolder folder;
  PreviewHost host;
  // Taken before the dialog opens, as the measure for the return home at the end.
  const RECT home = host.PreviewInParent();
  const int previewHeight = host.PreviewClientHeight();
  EventLog log;
  PreviewFileDialog dialog;
  dialog.InitialDir(folder.Path());
  // Centring also brings in the hook that carries the preview; with ShowPreview alone the preview
  // would stay in the host, as PreviewWithoutHookDoesNothing shows.
  dialog.CenterDialog(true);
  dialog.ShowPreview(true);
  dialog.PreviewObject(host.Preview());
  dialog.OnPreviewItemChanged(log.Handler());

  // Show blocks this thread while the driver looks at the open dialog, so the findings are stored
  // here and checked after Finish.
  struct {
    Placement placement;
    HWND dialog = nullptr;
    HWND parent = nullptr;
    bool visible = false;
    bool selected = false;
    bool reported = false;
  } seen;
  ModalDriver driver([&](HWND box) {
    seen.dialog = box;
    // Placement, parent and visibility have to be read before the cancel, since closing the dialog
    // sends the preview back.
    seen.placement = PlacementOf(box, host.Preview());
    seen.parent = GetParent(host.Preview());
    seen.visible = IsWindowVisible(host.Preview()) != FALSE;
    seen.selected = SelectFirstFile(box);
    // Waits for the report before cancelling, or the dialog could close before the selection is
    // announced. The extension comes without its dot.
    seen.reported = WaitUntil([&] { return log.Has({folder.File(), L"ico"}); });
    PostCommand(box, IDCANCEL);
  });
  EXPECT_FALSE(dialog.Show(0));
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_FALSE(driver.ForcedClose());

  EXPECT_TRUE(seen.placement.centredInWorkArea);
  EXPECT_TRUE(seen.placement.insideWorkArea);
  EXPECT_TRUE(seen.placement.clearOfControls);
  EXPECT_TRUE(seen.placement.insideClient);
  EXPECT_EQ(seen.placement.previewHeight, previewHeight + 2);  // the whole control, border and all
  EXPECT_EQ(seen.parent, seen.dialog);
  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(seen.selected);
  EXPECT_TRUE(seen.reported);

  // Every report comes right after an empty announcement, and closing
  // announces once more.
  const std::vector<Event> events = log.Events();
  // The shortest good sequence is an empty announcement, the report of a.ico, and the empty
  // announcement on closing.
  ASSERT_GE(events.size(), 3u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].first.empty()) {
      EXPECT_EQ(events[i].second, L"");
      continue;
    }
    // A report in first place has nothing before it and fails here; stopping also keeps the
    // unsigned i - 1 from wrapping round.
    ASSERT_GE(i, 1u);
    EXPECT_EQ(events[i - 1], Event());
  }
  EXPECT_EQ(events.back(), Event());

  // Back home: hidden, in its own window, where it was.
  ASSERT_TRUE(IsWindow(host.Preview()));
  EXPECT_EQ(host.DestroyMessages(), 0);
  EXPECT_EQ(GetParent(host.Preview()), host.Window());
  EXPECT_FALSE(IsWindowVisible(host.Preview()));
  const RECT back = host.PreviewInParent();
  EXPECT_TRUE(EqualRect(&back, &home));
}

// Hook installed (centring) but no preview: only empty announcements.
TEST(PreviewFileDialog, WithoutPreviewOnlyEmptyAnnouncements) {
  IconFolder folder;
  PreviewHost host;
  EventLog log;
  PreviewFileDialog dialog;
  dialog.InitialDir(folder.Path());
  dialog.CenterDialog(true);
  // The preview is supplied but ShowPreview stays off, so it must remain in the host.
  dialog.PreviewObject(host.Preview());
  dialog.OnPreviewItemChanged(log.Handler());
  HWND parentWhileOpen = nullptr;
  bool centred = false;
  ModalDriver driver([&](HWND box) {
    centred = IsCentred(box, 0);
    parentWhileOpen = GetParent(host.Preview());
    SelectFirstFile(box);
    // The result is not checked: the wait gives a wrong report time to turn up before the dialog
    // closes.
    WaitUntil([&] { return log.Events().size() >= 3; });
    PostCommand(box, IDCANCEL);
  });
  EXPECT_FALSE(dialog.Show(0));
  driver.Finish();
  EXPECT_TRUE(centred);
  EXPECT_EQ(parentWhileOpen, host.Window());
  const std::vector<Event> events = log.Events();
  // Keeps the loop below from passing on an empty list.
  EXPECT_FALSE(events.empty());
  for (const Event& event : events) EXPECT_EQ(event, Event());
}

// No centring and no hook flag: no hook, so nothing is embedded or raised.
TEST(PreviewFileDialog, PreviewWithoutHookDoesNothing) {
  IconFolder folder;
  PreviewHost host;
  EventLog log;
  PreviewFileDialog dialog;
  dialog.InitialDir(folder.Path());
  dialog.ShowPreview(true);
  dialog.PreviewObject(host.Preview());
  dialog.OnPreviewItemChanged(log.Handler());
  HWND parentWhileOpen = nullptr;
  ModalDriver driver([&](HWND box) {
    parentWhileOpen = GetParent(host.Preview());
    SelectFirstFile(box);
    PostCommand(box, IDCANCEL);
  });
  EXPECT_FALSE(dialog.Show(0));
  driver.Finish();
  EXPECT_TRUE(driver.Found());
  EXPECT_EQ(parentWhileOpen, host.Window());
  EXPECT_TRUE(log.Events().empty());
  // Still visible, because it never moved; a preview that has been in the dialog comes back
  // hidden.
  EXPECT_TRUE(IsWindowVisible(host.Preview()));
}

TEST(PreviewFileDialog, HandlerFailureBecomesAComponentFailure) {
  SetProgramName("Tessera");
  PreviewHost host;
  PreviewFileDialog dialog;
  dialog.CenterDialog(true);
  dialog.ShowPreview(true);
  dialog.PreviewObject(host.Preview());
  // Throws on whichever announcement comes first, an empty one included, so no file has to be
  // selected.
  dialog.OnPreviewItemChanged(
      [](const std::wstring&, const std::wstring&) { throw std::runtime_error("handler failed"); });
  ModalDriver driver([](HWND box) { PostCommand(box, IDCANCEL); });
  try {
    dialog.Show(0);
    // FAIL would return from the test at this point and skip both the driver's Finish and the
    // check on the preview's parent.
    ADD_FAILURE() << "no error";
  } catch (const ObjectError& error) {
    EXPECT_EQ(error.Number(), static_cast<std::int32_t>(0x80044436u));
    EXPECT_EQ(error.Description(), dialogs::ComponentFailureDescription(true, true));
    EXPECT_EQ(error.Source(), "Tessera.PreviewFileDialog");
  }
  driver.Finish();
  EXPECT_TRUE(driver.Found());
  // The preview still went home.
  EXPECT_EQ(GetParent(host.Preview()), host.Window());
}

TEST(PreviewFileDialog, OldStyleDialogIsCentred) {
  PreviewFileDialog dialog;
  // Replaces the default flags and so drops OFN_EXPLORER; a hooked dialog without it takes the old
  // style.
  dialog.flags(OFN_LONGNAMES);
  dialog.CenterDialog(true);
  bool centred = false;
  bool oldStyle = false;
  ModalDriver driver([&](HWND box) {
    centred = IsCentred(box, 0);
    // The old style lists files in the list box lst1 and has no list view, the control
    // SelectFirstFile looks for in the Explorer style.
    oldStyle = GetDlgItem(box, lst1) && !FindDescendant(box, WC_LISTVIEWW);
    PostCommand(box, IDCANCEL);
  });
  EXPECT_FALSE(dialog.Show(0));
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  EXPECT_TRUE(oldStyle);
  EXPECT_TRUE(centred);
}

// The screen's size, for the names of screenshots: "1280x1024".
std::string ScreenSize() {
  return std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN));
}

// The library's import dialog: its list (332 pixels at 96 DPI) as the
// preview, and one taller than the screen: the grown dialog is centred inside
// the work area and the preview sits below every control, whole when there is
// room. dialogs/tests/run_on_screens.sh runs this at 96 and 144 DPI on
// 1280 x 1024 and 1366 x 768.
TEST(PreviewFileDialog, GrownDialogStaysInsideTheWorkArea) {
  IconFolder folder;
  // Scales with the system DPI: 332 at 96 DPI, 498 at 144.
  const int listHeight = MulDiv(332, static_cast<int>(GetDpiForSystem()), 96);
  for (const int height : {listHeight, 1200}) {
    SCOPED_TRACE(height);
    // The height given here is the outer one, so it is compared below with previewHeight directly,
    // with no allowance for the border.
    PreviewHost host(height);
    PreviewFileDialog dialog;
    dialog.InitialDir(folder.Path());
    dialog.CenterDialog(true);
    dialog.ShowPreview(true);
    dialog.PreviewObject(host.Preview());
    Placement seen;
    ModalDriver driver([&](HWND box) {
      seen = PlacementOf(box, host.Preview());
      if (height == listHeight) {
        Sleep(300);  // the dialog fills its list and paints on its own thread
        // RDW_UPDATENOW has the painting done before the call returns, so the screenshot does not
        // catch a half-drawn dialog.
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveScreenshot({box}, "import_dialog_" + std::to_string(GetDpiForWindow(box)) + "_" + ScreenSize() + ".bmp");
      }
      PostCommand(box, IDCANCEL);
    });
    EXPECT_FALSE(dialog.Show(0));
    driver.Finish();
    ASSERT_TRUE(driver.Found());
    EXPECT_TRUE(seen.insideWorkArea);
    EXPECT_TRUE(seen.centredInWorkArea);
    EXPECT_TRUE(seen.clearOfControls);
    EXPECT_TRUE(seen.insideClient);
    // Whole, or as much of it as a dialog as tall as the work area holds.
    EXPECT_TRUE(seen.previewHeight == height || (seen.asTallAsTheWorkArea && seen.previewHeight < height))
        << seen.previewHeight;
  }
}

}  // namespace
}  // namespace quenby::dialogs
