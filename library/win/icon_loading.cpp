// IconLibraryWindow: loading a file's icons into the visible or the preview list.
#include <windows.h>
#include <commctrl.h>

#include "icons/win/data_module.h"
#include "icons/win/load_icon_from_exe.h"
#include "icons/win/module_resources.h"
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
  throw ObjectError(ObjectErrorNumber(icons::kIconResourceBitsFailed), "The icon's picture was not made.",
                    ErrorSource("IconLibraryWindow"));
}

}  // namespace

IconLibraryWindow::ListTarget IconLibraryWindow::CurrentTarget() {
  if (mainMode_) return {iconList_, listPictures_, kMainPictureWidth};
  return {previewList_, previewPictures_, kPreviewPictureWidth};
}

void IconLibraryWindow::LoadIconFile(const std::filesystem::path& path) {
  try {
    LoadIcons(path);
  } catch (const icons::ModuleDamagedError& damaged) {
    // Said in the path line: an empty one would not tell why nothing loaded.
    EmptyAfterFailure();
    SetPathLine(Widen(damaged.Description()));
  } catch (const std::exception&) {
    EmptyAfterFailure();
  }
}

void IconLibraryWindow::EmptyAfterFailure() {
  EnableIconCommands(false);
  icons_.clear();
  listImages_.clear();
  FillIconList();
  SetPathLine(L"");
}

void IconLibraryWindow::LoadIcons(const std::filesystem::path& path) {
  const ListTarget target = CurrentTarget();
  icons_.clear();
  listImages_.clear();
  imageGrid_.Clear();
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

void IconLibraryWindow::LoadModuleIcons(const std::filesystem::path& path, const ListTarget& target) {
  icons::ModuleResources resources;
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
    icons::IconFile& icon = icons_.emplace_back();
    icons::LoadListedGroupIcon(icon, path, resources.ResourceName(typeIndex, i));
    AddListPicture(target, i);
    KeepPainted();
  }
  if (mainMode_) {
    SetPathLine(path.wstring());
    SetCountLine(L"Count: " + std::to_wstring(count));
    RememberLoadedFile(path);
  }
}

void IconLibraryWindow::LoadIcoFile(const std::filesystem::path& path, const ListTarget& target) {
  if (mainMode_) SetPathLine(L"Loading icon " + path.wstring());
  icons::IconFile& icon = icons_.emplace_back();
  icon.LoadIcon(path);
  AddListPicture(target, 1);
  if (mainMode_) {
    SetPathLine(path.wstring());
    SetCountLine(L"Count: 1");
    RememberLoadedFile(path);
  }
}

void IconLibraryWindow::AddListPicture(const ListTarget& target, int n) {
  const icons::IconFile& icon = IconAt(n);
  const int image = BestImageIndex(icon, target.pictureWidth, preferManyColours_);
  WindowDC dc(Handle());
  Icon picture = MakeImageIcon(icon, dc.get(), image);
  // An icon without a drawable image keeps its place in the list, with an empty picture.
  if (!picture) picture = EmptyPicture(target.pictureWidth);
  if (!picture || ImageListView(target.images.get()).AddIcon(picture.get()) < 0) PictureNotMade();
  listImages_.push_back(image);
}

void IconLibraryWindow::RememberLoadedFile(const std::filesystem::path& path) {
  loadedPath_ = path;
  recent_.Add(Narrow(path.wstring()));
  lastOpenFolder_ = Widen(recent_.Folder(1));
  RefreshRecentMenu();
}

// A large module takes a while: the window keeps its picture meanwhile.
void IconLibraryWindow::KeepPainted() {
  const DWORD now = GetTickCount();
  if (now - lastPaint_ < kRepaintInterval) return;
  lastPaint_ = now;
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&message);
}

void IconLibraryWindow::FillIconList() {
  const bool main = mainMode_;
  HWND list = main ? iconList_ : previewList_;
  ListViewControl view(list);
  filling_ = true;
  view.Clear();
  if (icons_.empty()) {
    filling_ = false;
    if (main) {
      imageGrid_.Clear();
      imageGrid_.Draw();
    }
    return;
  }
  HIMAGELIST images = main ? listPictures_.get() : previewPictures_.get();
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

void IconLibraryWindow::ItemClick(int item) {
  if (item < 0) return;
  EnableIconCommands(true);
  // Each item carries its icon's number (its key is "C" + that number).
  const auto n = static_cast<int>(ListViewControl(iconList_).ItemData(item));
  if (n < 1 || n > IconCount()) return;
  imageGrid_.Init(IconAt(n));
  selectedIndexText_ = Widen(library::SelectedIndexText(item));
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
    item.checked = n == 1 && Widen(recent_.Path(n)) == PathLine();
  }
}

}  // namespace quenby::library
