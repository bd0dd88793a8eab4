// IconLibraryWindow: exporting the selected icon or all icons, and their properties.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>

#include "dialogs/win/folder_browser.h"
#include "library/core/icon_export.h"
#include "library/core/library_texts.h"
#include "library/core/best_image.h"
#include "library/win/export_all_question.h"
#include "library/win/export_folder.h"
#include "library/win/image_pixels.h"
#include "library/win/icon_library_window.h"
#include "platform/core/error.h"
#include "platform/core/file_replace.h"
#include "platform/core/safe_file_name.h"
#include "platform/win/controls.h"
#include "platform/win/prompts.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"
#include "platform/win/app_title.h"

namespace quenby::library {
namespace {

constexpr wchar_t kSaveFilter[] = L"ICO File (ICO)|*.ico|PNG Images (PNG)|*.png";
constexpr DWORD kPngFilter = 2;
constexpr DWORD kProgressInterval = 100;  // milliseconds between drawings of export-all's progress

bool IsFolder(const std::filesystem::path& path) {
  std::error_code unknown;
  return !path.empty() && std::filesystem::is_directory(path, unknown);
}

bool Exists(const std::filesystem::path& path) {
  std::error_code unknown;  // a failing existence test counts as not there
  return std::filesystem::exists(path, unknown);
}

bool HasExtension(const std::filesystem::path& file, const wchar_t* extension) {
  return _wcsicmp(file.extension().c_str(), extension) == 0;
}

// Where export-all's folder browser starts: the last save folder, else the
// loaded file's folder, else the user's pictures; never a drive's root, a
// system folder or one the user cannot write, where one Enter would spill
// every icon.
std::wstring ExportAllStartFolder(const std::wstring& lastSaveFolder, const std::filesystem::path& loadedFile) {
  const auto fits = [](const std::filesystem::path& folder) {
    return IsFolder(folder) && !folder.relative_path().empty() &&
           ExportFolderRiskOf(folder.wstring()) == ExportFolderRisk::None;
  };
  if (fits(lastSaveFolder)) return lastSaveFolder;
  if (fits(loadedFile.parent_path())) return loadedFile.parent_path().wstring();
  return SafeExportStartFolder();
}

// Names as the file system compares them.
std::string FoldedName(const std::string& name) {
  std::wstring wide = Widen(name);
  CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return Narrow(wide);
}

}  // namespace

// The icon number of the selected list item, 0 when none is selected.
int IconLibraryWindow::SelectedIcon() const {
  const ListViewControl list(iconList_);
  const int item = list.Selected();
  return item < 0 ? 0 : static_cast<int>(list.ItemData(item));
}

// A failed save leaves the old file as it was; the window goes on.
void IconLibraryWindow::ShowSaveError(const std::string& description) {
  ShowMessage(Handle(), L"Error: " + Widen(description), kAppTitle, PromptIcon::Warning);
}

void IconLibraryWindow::ExportSelectedIcon() {
  if (listed_.icons.empty()) {
    ShowMessage(Handle(), L"No Icon resources to save.", kAppTitle);
    return;
  }
  const int n = SelectedIcon();
  if (n < 1 || n > IconCount()) {
    ShowMessage(Handle(), L"Please choose an icon to save.", kAppTitle);
    return;
  }
  const icons::IconFile copy = ChosenImages(n);

  FileDialogRequest request;
  request.owner = Handle();
  request.filter = kSaveFilter;
  request.filterIndex = 1;
  request.fileName = Widen(FileNamesInUse().Take(ExportStem(copy), ".ico"));
  request.initialFolder = lastSaveFolder_;
  request.defaultExtension = L"ICO";
  request.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  const FileDialogResult answer = Prompts().SaveFile(request);
  if (!answer.confirmed) return;
  std::filesystem::path file = answer.fileName;
  if (answer.filterIndex == kPngFilter || HasExtension(file, L".png")) {
    if (!HasExtension(file, L".png")) file.replace_extension(L".png");
    if (!SaveImagesAsPng(copy, file)) return;
  } else {
    try {
      SaveIconReplacing(copy, file);
    } catch (const ObjectError& error) {
      ShowSaveError(error.Description());
      return;
    }
  }
  recent_.Add(Narrow(file.wstring()));
  lastSaveFolder_ = Widen(recent_.Folder(1));
  RefreshRecentMenu();
}

// One image goes to the file chosen; several go beside it, each named after
// its size. An image that cannot be drawn is passed over.
bool IconLibraryWindow::SaveImagesAsPng(const icons::IconFile& icon, const std::filesystem::path& file) {
  struct Output {
    int image;
    std::filesystem::path file;
  };
  std::vector<Output> outputs;
  if (icon.ImageCount() == 1) {
    outputs.push_back({1, file});
  } else {
    FileNamesInUse names(FoldedName);
    const std::string stem = Narrow(file.stem().wstring());
    for (int i = 1; i <= icon.ImageCount(); ++i) {
      int sameSize = 0;
      for (int k = 1; k <= icon.ImageCount(); ++k) {
        sameSize += ShownWidth(icon, k) == ShownWidth(icon, i) && ShownHeight(icon, k) == ShownHeight(icon, i);
      }
      const std::string name =
          PngImageStem(stem, ShownWidth(icon, i), ShownHeight(icon, i), icon.Entry(i).wBitCount, sameSize > 1);
      outputs.push_back({i, file.parent_path() / Widen(names.Take(name, ".png"))});
    }
  }
  for (const Output& output : outputs) {
    // The dialog asked about the file chosen; the others are asked about here.
    if (outputs.size() > 1 && Exists(output.file)) {
      const PromptAnswer answer = ShowMessage(Handle(), Widen(OverwriteQuestion(Narrow(output.file.wstring()))),
                                              kAppTitle, PromptIcon::Question, PromptButtons::YesNoCancel);
      if (answer == PromptAnswer::Cancel) return false;
      if (answer == PromptAnswer::No) continue;
    }
    const std::vector<std::uint8_t> png = ImageAsPng(icon, output.image);
    if (png.empty()) continue;
    const FileReplaceResult written = ReplaceFileContent(output.file, png);
    if (!written.Ok()) {
      ShowSaveError("Could not write " + Narrow(output.file.wstring()) + ": " +
                    Narrow(SystemErrorText(static_cast<DWORD>(written.error.value()))));
      return false;
    }
  }
  return true;
}

// The folder the icons go to: asked for, and asked about again when it is a
// system folder; one the user cannot write is refused, and the browser shows
// again. Empty when the user gave up.
std::wstring IconLibraryWindow::ChooseExportFolder() {
  std::wstring start = ExportAllStartFolder(lastSaveFolder_, loadedPath_);
  for (;;) {
    FolderRequest request;
    request.owner = Handle();
    request.initialFolder = start;
    request.flags = BIF_EDITBOX | BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    std::wstring folder = Prompts().BrowseForFolder(request).path;
    folder.erase(0, folder.find_first_not_of(L' '));
    folder.erase(folder.find_last_not_of(L' ') + 1);
    if (folder.empty()) return {};
    switch (ExportFolderRiskOf(folder)) {
      case ExportFolderRisk::None: return folder;
      case ExportFolderRisk::SystemFolder: {
        MessagePrompt question{Handle(), Widen(SystemFolderQuestion(Narrow(folder))), kAppTitle, PromptIcon::Warning,
                               PromptButtons::YesNoCancel};
        question.secondButtonDefault = true;  // Enter keeps the system folder as it is
        const PromptAnswer answer = Prompts().Message(question);
        if (answer == PromptAnswer::Yes) return folder;
        if (answer == PromptAnswer::Cancel) return {};
        break;
      }
      case ExportFolderRisk::NotWritable:
        ShowMessage(Handle(), Widen(UnwritableFolderText(Narrow(folder))), kAppTitle, PromptIcon::Warning);
        break;
    }
    start = SafeExportStartFolder();
  }
}

void IconLibraryWindow::ExportAllIcons() {
  if (listed_.icons.empty()) return;
  std::wstring folder = ChooseExportFolder();
  if (folder.empty()) return;
  const std::wstring chosen = folder;
  if (folder.back() != L'\\') folder += L'\\';

  const int count = IconCount();
  std::vector<std::wstring> files;
  std::vector<bool> present;
  // Names come from the module: each is made safe, and no two icons share a file.
  FileNamesInUse names(FoldedName);
  for (int i = 1; i <= count; ++i) {
    // Found icons come from many files: each name says its file.
    const std::string name = scanned_.empty() ? ExportFileName(Narrow(folder), IconAt(i), names)
                                              : ScannedExportFileName(Narrow(folder), IconAt(i), names);
    files.push_back(Widen(name));
    present.push_back(Exists(files.back()));
  }
  // More than one file: one question for all of them, instead of one per file.
  bool replacePresent = false;
  if (count > 1) {
    const auto existing = static_cast<int>(std::count(present.begin(), present.end(), true));
    const ExportAllAnswer answer = AskExportAll(Handle(), count, chosen, existing);
    if (answer == ExportAllAnswer::Cancel) return;
    replacePresent = answer == ExportAllAnswer::ReplaceExisting;
  }

  SetPathLine(L"Saving icons to folder " + chosen);
  ExportTally tally{.total = count};
  const auto finish = [&] { SetPathLine(Widen(ExportDoneText(tally, Narrow(chosen)))); };
  DWORD lastDrawn = GetTickCount();
  for (int i = 1; i <= count; ++i) {
    const std::wstring& fileName = files[static_cast<std::size_t>(i - 1)];
    SetPathLine(Widen(SavingIconText(i, count, Narrow(fileName))));
    // Thousands of found icons take a while: the progress shows a few times a second.
    if (GetTickCount() - lastDrawn >= kProgressInterval) {
      lastDrawn = GetTickCount();
      RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    if (present[static_cast<std::size_t>(i - 1)]) {
      if (count > 1 && !replacePresent) {
        ++tally.kept;
        continue;
      }
      if (count == 1) {
        const PromptAnswer answer = ShowMessage(Handle(), Widen(OverwriteQuestion(Narrow(fileName))), kAppTitle,
                                                PromptIcon::Question, PromptButtons::YesNoCancel);
        if (answer != PromptAnswer::Yes) {
          tally.kept += answer == PromptAnswer::No;
          tally.stopped = answer == PromptAnswer::Cancel;
          finish();
          return;
        }
      }
    }
    try {
      ReadScannedIcon(i);
      SaveIconReplacing(IconAt(i), fileName);
    } catch (const ObjectError& error) {
      tally.stopped = true;
      finish();
      ShowSaveError(error.Description());
      return;
    }
    ++tally.written;
    lastSaveFolder_ = folder;
  }
  finish();
}

void IconLibraryWindow::ShowProperties() {
  if (listed_.icons.empty()) {
    ShowMessage(Handle(), L"There are no icon resources to view properties for.", kAppTitle);
    return;
  }
  const int n = SelectedIcon();
  if (n < 1 || n > IconCount()) {
    ShowMessage(Handle(), L"Please select an icon to view properties for.", kAppTitle);
    return;
  }
  ReadScannedIcon(n);
  ShowMessage(Handle(), Widen(PropertiesText(IconAt(n))), kAppTitle);
}

}  // namespace quenby::library
