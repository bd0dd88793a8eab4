// frmIconEx: loading a file's icons into the visible or the preview list.
#include <windows.h>
#include <commctrl.h>

#include "icons/win/load_icon_from_exe.h"
#include "icons/win/resources.h"
#include "library/core/best_image.h"
#include "library/core/library_texts.h"
#include "library/win/icon_library_window.h"
#include "library/win/image_icon.h"
#include "platform/core/error.h"
#include "platform/win/controls.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

constexpr std::int32_t kGroupIconType = 14;
constexpr int kMainPictureWidth = 48;
constexpr int kPreviewPictureWidth = 32;
constexpr DWORD kRepaintInterval = 40;  // milliseconds between repaints while loading

// A picture the list could not get: the load ends as any failed load does.
[[noreturn]] void PictureNotMade() {
  throw ObjectError(ObjectErrorNumber(kIconResourceBitsFailed), "The icon's picture was not made.",
                    ErrorSource("frmIconEx"));
}

}  // namespace

frmIconEx::ListTarget frmIconEx::CurrentTarget() {
  if (mainMode_) return {lvwIcons_, ilsIcons32_, kMainPictureWidth};
  return {listView2_, imagelist1_, kPreviewPictureWidth};
}

void frmIconEx::LoadIconFile(const std::filesystem::path& path) {
  try {
    LoadIcons(path);
  } catch (const std::exception&) {
    EmptyAfterFailure();
  }
}

void frmIconEx::EmptyAfterFailure() {
  EnableIconCommands(false);
  icons_.clear();
  listImages_.clear();
  FillIconList();
  SetPathLine(L"");
}

void frmIconEx::LoadIcons(const std::filesystem::path& path) {
  const ListTarget target = CurrentTarget();
  icons_.clear();
  listImages_.clear();
  grdIcons_.Clear();
  ListViewControl(target.list).Clear();
  ListViewControl(target.list).SetImageList(nullptr, LVSIL_NORMAL);
  ListViewControl(target.list).SetImageList(nullptr, LVSIL_SMALL);
  ImageListView(target.images.get()).Clear();

  if (FileTypeOf(Narrow(path.wstring())) != "ICO") {
    LoadModuleIcons(path, target);
  } else {
    LoadIcoFile(path, target);
  }
  FillIconList();
}

void frmIconEx::LoadModuleIcons(const std::filesystem::path& path, const ListTarget& target) {
  cResources resources;
  resources.file(path);
  resources.GetResourceTypes();
  const int typeIndex = resources.IndexOfResourceType(kGroupIconType);
  if (typeIndex == 0) {
    EnableIconCommands(false);
    return;
  }
  resources.GetResourceNames(typeIndex);
  resources.UnloadModule();
  const int count = resources.ResourceNameCount(typeIndex);
  if (count < 1) {
    EnableIconCommands(false);
    return;
  }
  icons_.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    if (mainMode_) SetPathLine(Widen(LoadingResourceText(i, count)));
    cFileIcon& icon = icons_.emplace_back();
    const ResourceKey name = resources.ResourceName(typeIndex, i);
    if (const auto* number = std::get_if<std::int32_t>(&name)) {
      LoadIconFromEXE(icon, path, *number, {});
    } else {
      LoadIconFromEXE(icon, path, 0, std::get<std::string>(name));
    }
    AddListPicture(target, i);
    KeepPainted();
  }
  if (mainMode_) {
    SetPathLine(path.wstring());
    SetCountLine(L"Count: " + std::to_wstring(count));
    RememberLoadedFile(path);
  }
}

void frmIconEx::LoadIcoFile(const std::filesystem::path& path, const ListTarget& target) {
  if (mainMode_) SetPathLine(L"Loading icon " + path.wstring());
  cFileIcon& icon = icons_.emplace_back();
  icon.LoadIcon(path);
  AddListPicture(target, 1);
  if (mainMode_) {
    SetPathLine(path.wstring());
    SetCountLine(L"Count: 1");
    RememberLoadedFile(path);
  }
}

void frmIconEx::AddListPicture(const ListTarget& target, int n) {
  const cFileIcon& icon = IconAt(n);
  const int image = BestImageIndex(icon, target.pictureWidth, preferManyColours_);
  WindowDC dc(Handle());
  const Icon picture = MakeImageIcon(icon, dc.get(), image);
  if (!picture || ImageListView(target.images.get()).AddIcon(picture.get()) < 0) PictureNotMade();
  listImages_.push_back(image);
}

void frmIconEx::RememberLoadedFile(const std::filesystem::path& path) {
  loadedPath_ = path;
  recent_.Add(Narrow(path.wstring()));
  lastOpenFolder_ = Widen(recent_.Folder(1));
  RefreshRecentMenu();
}

// A large module takes a while: the window keeps its picture meanwhile.
void frmIconEx::KeepPainted() {
  const DWORD now = GetTickCount();
  if (now - lastPaint_ < kRepaintInterval) return;
  lastPaint_ = now;
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&message);
}

void frmIconEx::FillIconList() {
  const bool main = mainMode_;
  HWND list = main ? lvwIcons_ : listView2_;
  ListViewControl view(list);
  filling_ = true;
  view.Clear();
  if (icons_.empty()) {
    filling_ = false;
    if (main) {
      grdIcons_.Clear();
      grdIcons_.Draw();
    }
    return;
  }
  HIMAGELIST images = main ? ilsIcons32_.get() : imagelist1_.get();
  view.SetImageList(images, LVSIL_NORMAL);
  view.SetImageList(images, LVSIL_SMALL);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int n = 1; n <= IconCount(); ++n) {
    const int item = view.InsertItem(n - 1, Widen(ListItemText(IconAt(n))), n - 1, n);
    view.SetItemText(item, 1, std::to_wstring(IconAt(n).ImageCount()));
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  filling_ = false;
  if (!main) return;
  view.Select(0);
  view.EnsureVisible(0);
  ItemClick(0);
}

void frmIconEx::ItemClick(int item) {
  if (item < 0) return;
  EnableIconCommands(true);
  // Each item carries its icon's number (its key is "C" + that number).
  const auto n = static_cast<int>(ListViewControl(lvwIcons_).ItemData(item));
  if (n < 1 || n > IconCount()) return;
  grdIcons_.Init(IconAt(n));
  selectedIndexText_ = Widen(library::SelectedIndexText(item));
}

void frmIconEx::EnableIconCommands(bool enabled) {
  mnuFile_[1].enabled = mnuFile_[4].enabled = enabled;
  mnuContext_[0].enabled = mnuContext_[3].enabled = enabled;
  mnuFile_[2].enabled = enabled && IconCount() >= 2;
  if (!enabled) {
    SetPathLine(L"No icon resources loaded.");
    SetCountLine(L"");
  }
}

void frmIconEx::RefreshRecentMenu() {
  mnuFile_[14].visible = recent_.Count() > 0;
  for (int n = 1; n <= 8; ++n) {
    MenuItem& item = mnuFile_[n + 5];
    item.visible = n <= recent_.Count();
    item.checked = false;
    if (!item.visible) continue;
    item.caption = Widen(RecentMenuCaption(n, recent_.Path(n)));
    item.checked = n == 1 && Widen(recent_.Path(n)) == PathLine();
  }
}

}  // namespace quenby::library
