// IconLibraryWindow: a folder searched for icons. The search runs on its own
// thread; its reports come back to the window's thread as posted tasks, and
// the list grows with them. A found icon's images are read when they are
// shown or used, and only the last few read are kept.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "library/core/best_image.h"
#include "library/core/library_texts.h"
#include "library/win/found_icon_reader.h"
#include "library/win/icon_library_window.h"
#include "platform/win/controls.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

constexpr std::size_t kScannedIconsKept = 64;

}  // namespace

void IconLibraryWindow::ScanFolder() {
  FolderRequest request;
  request.owner = Handle();
  request.title = L"选择要扫描图标的文件夹";
  request.initialFolder = !scannedFolder_.empty() ? scannedFolder_.wstring() : loadedPath_.parent_path().wstring();
  request.flags = BIF_EDITBOX | BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  const std::wstring folder = Prompts().BrowseForFolder(request).path;
  if (folder.empty()) return;

  ClearIcons(TargetOf(true));
  FillIconList(TargetOf(true));
  EnableIconCommands(false);
  scannedFolder_ = folder;
  const int generation = ++scanGeneration_;
  SetPathLine(Widen(ScanStatusText(Narrow(folder), {.walking = true})));
  SetCountLine(L"");
  scan_.Start(folder, [this, generation](ScanReport report) {
    PostTask([this, generation, report = std::move(report)]() mutable {
      if (generation == scanGeneration_) TakeScanReport(std::move(report));
    });
  });
}

void IconLibraryWindow::StopScan() { scan_.Cancel(); }

void IconLibraryWindow::TakeScanReport(ScanReport report) {
  const int first = IconCount();
  for (ScannedIcon& found : report.found) {
    NameFoundIcon(listed_.icons.emplace_back(), found);
    listed_.images.push_back(0);
    scanned_.push_back(std::move(found));
  }
  TargetOf(true);  // gives the new icons their places
  ListViewControl view(iconList_);
  if (first == 0 && IconCount() > 0) ShowPictures(true);
  if (IconCount() > first) {
    // The list is drawn once for the whole batch: drawn (and arranged) after
    // each item, a module of a few hundred icons held the window for seconds.
    SendMessageW(iconList_, WM_SETREDRAW, FALSE, 0);
    for (int n = first + 1; n <= IconCount(); ++n) {
      const int item = view.InsertItem(n - 1, Widen(ScannedItemText(IconAt(n))), I_IMAGECALLBACK, n);
      view.SetItemText(item, 1, std::to_wstring(scanned_[static_cast<std::size_t>(n - 1)].imageCount));
    }
    SendMessageW(iconList_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(iconList_, nullptr, FALSE);
  }
  if (first == 0 && IconCount() > 0) {
    // Selecting notifies as a click would: the grid is filled once, below.
    filling_ = true;
    view.Select(0);
    filling_ = false;
    ItemClick(0);
  }
  const ScanState state{report.filesRead, report.filesTotal, report.filesSkipped, IconCount(),
                        report.walking,   report.finished,   report.cancelled};
  SetPathLine(Widen(ScanStatusText(Narrow(scannedFolder_.wstring()), state)));
  if (IconCount() > 0) {
    SetCountLine(L"Count: " + std::to_wstring(IconCount()));
    fileMenu_[kFileSaveAll].enabled = IconCount() >= 2;
  }
}

bool IconLibraryWindow::ScannedIconKept(int n) const {
  return std::find(readScanned_.begin(), readScanned_.end(), n) != readScanned_.end();
}

// The last few icons read are kept with their images; older ones go back to
// their names.
void IconLibraryWindow::KeepScannedIcon(int n, icons::IconFile icon) {
  const auto kept = std::find(readScanned_.begin(), readScanned_.end(), n);
  if (kept != readScanned_.end()) readScanned_.erase(kept);
  listed_.icons[static_cast<std::size_t>(n - 1)] = std::move(icon);
  readScanned_.push_back(n);
  if (readScanned_.size() > kScannedIconsKept) {
    const int oldest = readScanned_.front();
    readScanned_.pop_front();
    NameFoundIcon(listed_.icons[static_cast<std::size_t>(oldest - 1)], scanned_[static_cast<std::size_t>(oldest - 1)]);
  }
}

// For the commands that need the images now (export, copy, properties).
void IconLibraryWindow::ReadScannedIcon(int n) {
  if (n < 1 || n > static_cast<int>(scanned_.size())) return;
  if (ScannedIconKept(n)) {
    KeepScannedIcon(n, std::move(listed_.icons[static_cast<std::size_t>(n - 1)]));
    return;
  }
  icons::IconFile icon;
  ReadFoundIcon(scanned_[static_cast<std::size_t>(n - 1)], icon);
  KeepScannedIcon(n, std::move(icon));
}

void IconLibraryWindow::RequestScannedIcon(int n) {
  foundReader_.Request(n, scanned_[static_cast<std::size_t>(n - 1)], scanGeneration_);
}

// A found icon read on the reader's thread: its list picture, and the grid
// when the icon is the one selected.
void IconLibraryWindow::TakeFoundIcon(int n, icons::IconFile icon) {
  if (n < 1 || n > static_cast<int>(scanned_.size())) return;
  const auto index = static_cast<std::size_t>(n - 1);
  // Either set may be waiting for it: the view may have changed meanwhile.
  for (const ListTarget& target : {LargeTarget(), SmallTarget()}) {
    if (index < target.slots.size() && target.slots[index] == kPicturePending) {
      target.slots[index] = AddListPicture(target, n, icon);
      ListView_RedrawItems(iconList_, n - 1, n - 1);
    }
  }
  if (n == gridWaitsFor_) {
    gridWaitsFor_ = 0;
    KeepScannedIcon(n, std::move(icon));
    if (SelectedIcon() == n) imageGrid_.Init(IconAt(n));
  }
}

std::filesystem::path IconLibraryWindow::FileOf(int n) const {
  if (n >= 1 && n <= static_cast<int>(scanned_.size())) return *scanned_[static_cast<std::size_t>(n - 1)].file;
  return loadedPath_;
}

int IconLibraryWindow::IndexInFile(int n) const {
  if (n >= 1 && n <= static_cast<int>(scanned_.size())) return scanned_[static_cast<std::size_t>(n - 1)].indexInFile;
  return n - 1;
}

}  // namespace quenby::library
