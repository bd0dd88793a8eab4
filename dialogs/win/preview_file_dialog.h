#pragma once
// PreviewFileDialog: the open or save dialog configured through
// properties, which can take a control of the caller (the preview object) into
// the dialog below its file list while it is open and reports every selection
// change through PreviewItemChanged.
//
//   PreviewFileDialog dialog;
//   dialog.Filter(L"All Files (*.EXE;*.DLL;*.ICO)|*.exe;*.dll;*.ico");
//   dialog.CenterDialog(true);
//   dialog.ShowPreview(true);
//   dialog.PreviewObject(iconList);
//   dialog.OnPreviewItemChanged([&](auto& path, auto& ext) { if (!path.empty()) Fill(path, ext); });
//   if (dialog.Show(0)) Open(dialog.Filename());
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "dialogs/core/dialog_flags.h"
#include "dialogs/win/file_dialog_hooks.h"

namespace quenby::dialogs {

class PreviewFileDialog {
 public:
  // Type 0 shows the open dialog, 1 the save dialog; any other shows nothing.
  // True when the user confirmed a file. Throws ObjectError on an unexpected
  // failure, including an exception thrown by the event handler.
  bool Show(int dialogType);

  void OnPreviewItemChanged(dialogs::PreviewItemChangedHandler handler) { previewItemChanged_ = std::move(handler); }

  bool CenterDialog() const { return centerDialog_; }
  void CenterDialog(bool on) { centerDialog_ = on; }
  bool ShowPreview() const { return showPreview_; }
  void ShowPreview(bool on) { showPreview_ = on; }
  // The caller's control; its parent gets it back when the dialog closes.
  void PreviewObject(HWND control) { previewObject_ = control; }

  const std::wstring& DialogTitle() const { return dialogTitle_; }
  void DialogTitle(std::wstring text) { dialogTitle_ = std::move(text); }
  const std::wstring& Filter() const { return filter_; }
  void Filter(std::wstring text) { filter_ = std::move(text); }
  std::int16_t DefaultFilter() const { return defaultFilter_; }
  void DefaultFilter(std::int16_t index) { defaultFilter_ = index; }
  const std::wstring& DefaultExt() const { return defaultExt_; }
  void DefaultExt(std::wstring text) { defaultExt_ = std::move(text); }
  const std::wstring& InitialDir() const { return initialDir_; }
  void InitialDir(std::wstring folder) { initialDir_ = std::move(folder); }
  HWND hWndOwner() const { return owner_; }
  // Throws ObjectError "Invalid window handle" for a positive value that is
  // not a window, keeping the old owner.
  void hWndOwner(HWND owner);
  std::int32_t flags() const { return flags_; }
  void flags(std::int32_t value) { flags_ = value; }
  std::int32_t MaxFileSize() const { return maxFileSize_; }
  void MaxFileSize(std::int32_t size) { maxFileSize_ = size; }

  const std::wstring& Filename() const { return filename_; }
  void Filename(std::wstring path) { filename_ = std::move(path); }
  const std::wstring& FileTitle() const { return fileTitle_; }
  void FileTitle(std::wstring name) { fileTitle_ = std::move(name); }
  const std::wstring& SelectedPath() const { return selectedPath_; }
  std::int16_t FileCount() const { return fileCount_; }
  // CommDlgExtendedError of the last Show that answered false; 0 for a cancel.
  DWORD ExtendedError() const { return extendedError_; }

 private:
  bool ShowDialog(bool save);

  bool centerDialog_ = false;
  bool showPreview_ = false;
  HWND previewObject_ = nullptr;
  std::wstring dialogTitle_;
  std::wstring filter_;
  std::int16_t defaultFilter_ = 1;
  std::wstring defaultExt_;
  std::wstring initialDir_;
  HWND owner_ = nullptr;
  std::int32_t flags_ = static_cast<std::int32_t>(dialogs::kOfnExplorer | dialogs::kOfnLongNames);
  std::int32_t maxFileSize_ = 1024;
  std::wstring filename_;
  std::wstring fileTitle_;
  std::wstring selectedPath_;
  std::int16_t fileCount_ = 0;
  DWORD extendedError_ = 0;
  dialogs::PreviewItemChangedHandler previewItemChanged_;
};

}  // namespace quenby::dialogs
