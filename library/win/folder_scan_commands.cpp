// IconLibraryWindow: a folder searched for icons. The search runs on its own
// thread; its reports come back to the window's thread as posted tasks, and
// the list grows with them. A found icon's images are read when they are
// shown or used, and only the last few read are kept.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "icons/win/icon_source.h"
#include "library/core/best_image.h"
#include "library/core/library_texts.h"
#include "library/win/icon_library_window.h"
#include "platform/win/controls.h"
#include "platform/win/prompts.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {

constexpr std::size_t kScannedIconsKept = 64;

// A found icon before its images are read: its file and group only.
void NameOnly(icons::IconFile& icon, const ScannedIcon& found) {
  icon.Reset(*found.file);
  if (icons::IconSourceKindOf(*found.file) == icons::IconSourceKind::IconFile) return;
  if (const auto* number = std::get_if<std::int32_t>(&found.group)) {
    icon.SetResourceID(*number);
  } else {
    icon.SetResourceID(std::get<std::string>(found.group));
  }
}

}  // namespace

void IconLibraryWindow::ScanFolder() {
  FolderRequest request;
  request.owner = Handle();
  request.title = L"选择要扫描图标的文件夹";
  request.initialFolder = !scannedFolder_.empty() ? scannedFolder_.wstring() : loadedPath_.parent_path().wstring();
  request.flags = BIF_EDITBOX | BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  const std::wstring folder = Prompts().BrowseForFolder(request).path;
  if (folder.empty()) return;

  mainMode_ = true;
  ClearIcons(TargetOf(true));
  FillIconList();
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
  const ListTarget target = TargetOf(true);
  for (ScannedIcon& found : report.found) {
    NameOnly(icons_.emplace_back(), found);
    listImages_.push_back(0);
    target.slots.push_back(-1);
    scanned_.push_back(std::move(found));
  }
  ListViewControl view(iconList_);
  if (first == 0 && IconCount() > 0) ShowPictures(target);
  for (int n = first + 1; n <= IconCount(); ++n) {
    const int item = view.InsertItem(n - 1, Widen(ScannedItemText(IconAt(n))), I_IMAGECALLBACK, n);
    view.SetItemText(item, 1, std::to_wstring(scanned_[static_cast<std::size_t>(n - 1)].imageCount));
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

void IconLibraryWindow::ReadScannedIcon(int n) {
  if (n < 1 || n > static_cast<int>(scanned_.size())) return;
  const auto index = static_cast<std::size_t>(n - 1);
  const auto kept = std::find(readScanned_.begin(), readScanned_.end(), n);
  if (kept != readScanned_.end()) {
    readScanned_.erase(kept);
    readScanned_.push_back(n);
    return;
  }
  const ScannedIcon& found = scanned_[index];
  icons::IconFile& icon = icons_[index];
  try {
    // Read by its place in the file: two groups of one name stay apart.
    const icons::IconSource source = icons::OpenIconSource(*found.file);
    const auto index = static_cast<std::size_t>(found.indexInFile);
    if (!source.IsOpen() || index >= source.GroupCount() || source.GroupName(index) != found.group) {
      NameOnly(icon, found);
    } else {
      const std::wstring why = Widen(source.LoadListed(index, icon));
      if (unreadable_.size() < scanned_.size()) unreadable_.resize(scanned_.size());
      unreadable_[static_cast<std::size_t>(n - 1)] = why;
    }
  } catch (const std::exception&) {
    // Changed or gone since the search: it shows no images.
    NameOnly(icon, found);
  }
  readScanned_.push_back(n);
  if (readScanned_.size() > kScannedIconsKept) {
    const int oldest = readScanned_.front();
    readScanned_.pop_front();
    NameOnly(icons_[static_cast<std::size_t>(oldest - 1)], scanned_[static_cast<std::size_t>(oldest - 1)]);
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
