// IconLibraryWindow: loading a file's icons into the visible or the preview list.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "icons/win/icon_source.h"
#include "library/core/best_image.h"
#include "library/core/library_texts.h"
#include "library/win/icon_library_window.h"
#include "library/win/image_icon.h"
#include "platform/core/error.h"
#include "platform/win/controls.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

constexpr int kMainPictureWidth = 48;
constexpr int kIconSpacing = 75;      // the system's icon spacing at 96 DPI
constexpr int kSecondLabelLine = 12;  // more height, so that a label shows its second line at every DPI
constexpr int kPreviewPictureWidth = 32;
constexpr int kSmallPictureWidth = 16;  // the small-icon, list and details views
constexpr DWORD kRepaintInterval = 40;  // milliseconds between repaints while loading

}  // namespace

IconLibraryWindow::ListTarget IconLibraryWindow::LargeTarget() {
  return {iconList_, listed_, listPictures_, listPictureSlots_, Scale(kMainPictureWidth), true};
}

IconLibraryWindow::ListTarget IconLibraryWindow::SmallTarget() {
  return {iconList_, listed_, smallListPictures_, smallListPictureSlots_, Scale(kSmallPictureWidth), false};
}

// The library's list shows the pictures of its view: a picture of the other
// size is made only once that view is chosen. The import dialog's preview
// has icons and pictures of its own.
IconLibraryWindow::ListTarget IconLibraryWindow::TargetOf(bool main) {
  if (!main) {
    return {previewList_, previewed_, previewPictures_, previewPictureSlots_, Scale(kPreviewPictureWidth), true};
  }
  const ListTarget target = !iconList_ || ListView_GetView(iconList_) == LV_VIEW_ICON ? LargeTarget() : SmallTarget();
  // Icons listed while the other view was shown have no place yet.
  if (target.slots.size() < listed_.icons.size()) target.slots.resize(listed_.icons.size(), -1);
  return target;
}

bool IconLibraryWindow::IsMain(const ListTarget& target) const { return target.list == iconList_; }

void IconLibraryWindow::LoadIconFile(const std::filesystem::path& path) { LoadInto(TargetOf(true), path); }

void IconLibraryWindow::LoadInto(const ListTarget& target, const std::filesystem::path& path) {
  try {
    ClearIcons(target);
    ListSourceIcons(target, path);
    TargetOf(IsMain(target)).slots.assign(target.icons.icons.size(), -1);
    FillIconList(target);
  } catch (const std::exception&) {
    EmptyAfterFailure(target);
  }
}

void IconLibraryWindow::EmptyAfterFailure(const ListTarget& target) {
  target.icons = {};
  FillIconList(target);
  if (!IsMain(target)) return;
  EnableIconCommands(false);
  SetPathLine(L"");
  ShowWhyUnreadable(0);
}

// The file is opened and read once for the whole listing; the list pictures
// are made when the list first shows them. A damaged module lists what is
// whole and says in the path line what is not.
void IconLibraryWindow::ListSourceIcons(const ListTarget& target, const std::filesystem::path& path) {
  const bool main = IsMain(target);
  const icons::IconSource source = icons::OpenIconSource(path);
  if (!source.IsOpen()) {
    EmptyAfterFailure(target);
    // A damaged module says why nothing loaded; other files leave the line empty.
    if (main && source.IsDamaged()) SetPathLine(source.Problem());
    return;
  }
  const int count = static_cast<int>(source.GroupCount());
  if (count == 0) {
    if (main) EnableIconCommands(false);
    return;
  }
  if (main && source.Kind() == icons::IconSourceKind::IconFile) SetPathLine(L"Loading icon " + path.wstring());
  // The image each large picture is made from (the small view's pictures choose their own).
  const int pictureWidth = (main ? LargeTarget() : target).pictureWidth;
  ListedIcons& listed = target.icons;
  listed.icons.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    icons::IconFile& icon = listed.icons.emplace_back();
    listed.unreadable.push_back(Widen(source.LoadListed(static_cast<std::size_t>(i - 1), icon)));
    listed.images.push_back(BestImageIndex(icon, pictureWidth, preferManyColours_));
    if (count > 1) ShowProgress(i, count, main);
  }
  if (main) {
    // The hint line, the wider one, says what is damaged.
    SetPathLine(source.IsDamaged() ? path.wstring() + L" (damaged)" : path.wstring());
    listed.fileProblem =
        source.IsDamaged() ? source.Problem() + L" The icons that are whole are listed." : std::wstring();
    SetCountLine(L"Count: " + std::to_wstring(count));
    RememberLoadedFile(path);
  }
}

void IconLibraryWindow::ClearIcons(const ListTarget& target) {
  target.icons = {};
  ListViewControl(target.list).Clear();
  ListViewControl(target.list).SetImageList(nullptr, LVSIL_NORMAL);
  ListViewControl(target.list).SetImageList(nullptr, LVSIL_SMALL);
  ResetListPictures(target);
  if (!IsMain(target)) return;
  ++scanGeneration_;
  scan_.Cancel();
  foundReader_.Forget();
  gridWaitsFor_ = 0;
  scanned_.clear();
  readScanned_.clear();
  ShowWhyUnreadable(0);
  imageGrid_.Clear();
  startingLoad_ = false;  // what the window opened on is no longer wanted
}

// The list takes its pictures, and room for them and two lines of text at
// the window's DPI (the system's icon spacing is for 96 DPI).
void IconLibraryWindow::ShowPictures(bool main) {
  const ListTarget large = main ? LargeTarget() : TargetOf(false);
  const ListViewControl view(large.list);
  view.SetImageList(large.images.get(), LVSIL_NORMAL);
  view.SetImageList(main ? SmallTarget().images.get() : large.images.get(), LVSIL_SMALL);
  const int spacing = std::max(Scale(kIconSpacing), large.pictureWidth + Scale(kIconSpacing - kMainPictureWidth));
  ListView_SetIconSpacing(large.list, spacing, spacing + Scale(kSecondLabelLine));
}

// The visible list's two sets go together.
void IconLibraryWindow::ResetListPictures(const ListTarget& target) {
  const auto reset = [](const ListTarget& set) {
    set.images.reset(ImageList_Create(set.pictureWidth, set.pictureWidth, ILC_COLOR32 | ILC_MASK, 0, 64));
    set.slots.clear();
  };
  if (!IsMain(target)) return reset(target);
  reset(LargeTarget());
  reset(SmallTarget());
}

std::optional<LRESULT> IconLibraryWindow::AnswerListPicture(NMLVDISPINFOW& request) {
  LVITEMW& item = request.item;
  if (!(item.mask & LVIF_IMAGE)) return std::nullopt;
  item.iImage = I_IMAGENONE;
  const ListTarget target = TargetOf(request.hdr.hwndFrom == iconList_);
  const auto n = static_cast<std::size_t>(item.lParam);
  if (n < 1 || n > target.slots.size()) return 0;
  if (target.slots[n - 1] == -1) target.slots[n - 1] = MakeListPicture(target, static_cast<int>(n));
  if (target.slots[n - 1] >= 0) item.iImage = target.slots[n - 1];
  return 0;
}

int IconLibraryWindow::MakeListPicture(const ListTarget& target, int n) {
  if (IsMain(target) && !scanned_.empty() && !ScannedIconKept(n)) {
    // A found icon is read on the reader's thread as the list first shows it.
    RequestScannedIcon(n);
    return kPicturePending;
  }
  return AddListPicture(target, n, target.icons.icons.at(static_cast<std::size_t>(n - 1)));
}

// The picture is made from the image nearest its size; the large ones are
// noted, for the grid and the tests.
int IconLibraryWindow::AddListPicture(const ListTarget& target, int n, const icons::IconFile& icon) {
  const int image = BestImageIndex(icon, target.pictureWidth, preferManyColours_);
  const auto at = static_cast<std::size_t>(n - 1);
  if (target.large && at < target.icons.images.size()) target.icons.images[at] = image;
  WindowDC dc(Handle());
  Icon picture = MakeImageIcon(icon, dc.get(), image);
  // An icon without a drawable image keeps its place in the list, with an empty picture.
  if (!picture) picture = EmptyPicture(target.pictureWidth);
  return picture ? ImageListView(target.images.get()).AddIcon(picture.get()) : -1;
}

void IconLibraryWindow::OnDpiChanged() {
  PlaceButtonWords();
  // The pictures are made again at the new size, as the list shows them.
  for (const bool main : {true, false}) {
    const ListTarget target = TargetOf(main);
    ResetListPictures(target);
    ListedIcons& listed = target.icons;
    if (listed.icons.empty()) continue;
    TargetOf(main).slots.assign(listed.icons.size(), -1);
    const int largeWidth = main ? LargeTarget().pictureWidth : target.pictureWidth;
    for (std::size_t i = 0; i < listed.icons.size(); ++i) {
      listed.images[i] = BestImageIndex(listed.icons[i], largeWidth, preferManyColours_);
    }
    ShowPictures(main);
    ListView_Arrange(target.list, LVA_DEFAULT);
    InvalidateRect(target.list, nullptr, TRUE);
  }
}

void IconLibraryWindow::RememberLoadedFile(const std::filesystem::path& path) {
  loadedPath_ = path;
  recent_.Add(Narrow(path.wstring()));
  lastOpenFolder_ = Widen(recent_.Folder(1));
  RefreshRecentMenu();
}

// A large module takes a while: the window says how far it is, and keeps its
// picture meanwhile, a few times a second.
void IconLibraryWindow::ShowProgress(int loaded, int count, bool main) {
  const DWORD now = GetTickCount();
  if (now - lastPaint_ < kRepaintInterval && loaded > 1) return;
  lastPaint_ = now;
  if (main) SetPathLine(Widen(LoadingResourceText(loaded, count)));
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&message);
}

void IconLibraryWindow::FillIconList(const ListTarget& target) {
  const bool main = IsMain(target);
  const std::vector<icons::IconFile>& icons = target.icons.icons;
  HWND list = target.list;
  ListViewControl view(list);
  filling_ = true;
  view.Clear();
  if (icons.empty()) {
    filling_ = false;
    if (main) {
      imageGrid_.Clear();
      imageGrid_.Draw();
    }
    return;
  }
  ShowPictures(main);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int n = 1; n <= static_cast<int>(icons.size()); ++n) {
    const icons::IconFile& icon = icons[static_cast<std::size_t>(n - 1)];
    const int item = view.InsertItem(n - 1, Widen(ListItemText(icon)), I_IMAGECALLBACK, n);
    view.SetItemText(item, 1, std::to_wstring(icon.ImageCount()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  if (!main) {
    filling_ = false;
    return;
  }
  // Selecting notifies as a click would: the grid is filled once, below.
  view.Select(0);
  view.EnsureVisible(0);
  filling_ = false;
  ItemClick(0);
}

void IconLibraryWindow::ItemClick(int item) {
  if (item < 0) return;
  EnableIconCommands(true);
  // Each item carries its icon's number (its key is "C" + that number).
  const auto n = static_cast<int>(ListViewControl(iconList_).ItemData(item));
  if (n < 1 || n > IconCount()) return;
  selectedIndexText_ = Widen(library::SelectedIndexText(item));
  ShowWhyUnreadable(n);
  if (!scanned_.empty() && !ScannedIconKept(n)) {
    // The grid shows the found icon once the reader's thread has read it.
    imageGrid_.Clear();
    imageGrid_.Draw();
    gridWaitsFor_ = n;
    RequestScannedIcon(n);
    return;
  }
  ReadScannedIcon(n);
  imageGrid_.Init(IconAt(n));
}

void IconLibraryWindow::EnableIconCommands(bool enabled) {
  fileMenu_[kFileSave].enabled = fileMenu_[kFileProperties].enabled = enabled;
  contextMenu_[kContextExport].enabled = contextMenu_[kContextProperties].enabled = enabled;
  fileMenu_[kFileSaveAll].enabled = enabled && IconCount() >= 2;
  if (!enabled) {
    SetPathLine(L"No icon resources loaded.");
    SetCountLine(L"");
  }
}

void IconLibraryWindow::RefreshRecentMenu() {
  fileMenu_[kFileRecentSeparator].visible = recent_.Count() > 0;
  for (int n = 1; n <= kRecentSlots; ++n) {
    MenuItem& item = fileMenu_[kFileFirstRecent + n - 1];
    item.visible = n <= recent_.Count();
    item.checked = false;
    if (!item.visible) continue;
    item.caption = Widen(RecentMenuCaption(n, recent_.Path(n)));
    item.checked = n == 1 && Widen(recent_.Path(n)) == loadedPath_.wstring();
  }
}

}  // namespace quenby::library
