/*
 * Fills an OPENFILENAMEW from the stored properties, runs the system's open or save dialog modally
 * and stores what the user confirmed. Show filters the dialog type and turns failures into one
 * error; ShowDialog does the work. A session object on the stack links the dialog's hook procedure
 * to this call: it carries the handler and preview control in and a captured exception out.
 */
#include "dialogs/win/preview_file_dialog.h"

#include <commdlg.h>

#include <exception>
#include <vector>

#include "dialogs/core/dialog_errors.h"
#include "dialogs/core/dialog_flags.h"
#include "dialogs/core/filter_text.h"
#include "dialogs/win/name_buffer.h"
#include "dialogs/core/result_text.h"
#include "platform/core/error.h"
#include "platform/win/text.h"

namespace quenby::dialogs {
namespace {

using namespace dialogs;

// Both callers ask for 255 characters, so the dialog always gets that many.
constexpr std::size_t kNameBufferSize = 255;

}  // namespace

void PreviewFileDialog::hWndOwner(HWND owner) {
  // The handle is compared as a signed number, so null and negative values skip the window test
  // and are stored as given.
  if (reinterpret_cast<INT_PTR>(owner) > 0 && !IsWindow(owner)) {
    throw ObjectError(kInvalidWindowHandleError, kInvalidWindowHandleText, ErrorSource(kFileDialogClassName));
  }
  owner_ = owner;
}

bool PreviewFileDialog::Show(int dialogType) {
  if (dialogType != 0 && dialogType != 1) return false;
  try {
    return ShowDialog(dialogType == 1);
  } catch (const std::exception&) {
    // Callers see this one error for a standard exception from any step of ShowDialog; the
    // original message is not passed on.
    throw ObjectError(kComponentFailureError, ComponentFailureDescription(true, showPreview_),
                      ErrorSource(kFileDialogClassName));
  }
}

bool PreviewFileDialog::ShowDialog(bool save) {
  const std::uint32_t dialogFlags = PreviewDialogFlags(static_cast<std::uint32_t>(flags_), centerDialog_);
  const FileDialogHook hook = HookForFlags(dialogFlags);
  const std::wstring filter =
      filter_.empty() ? std::wstring() : Widen(DialogFilterText(Narrow(filter_), FilterSeparators::BarsOnly));
  // The name box starts empty: Filename is not offered as a starting name.
  std::vector<wchar_t> fileBuffer(kNameBufferSize, L'\0');
  std::vector<wchar_t> titleBuffer = NameBuffer(fileTitle_, kNameBufferSize);

  // The hook reaches the session through lCustData, so it must stay alive until the dialog call
  // returns.
  FileDialogSession session;
  session.previewItemChanged = previewItemChanged_;
  session.showPreview = showPreview_;
  session.centerDialog = centerDialog_;
  // The current parent is noted before the dialog opens, since it can no longer be asked for once
  // the control has been moved. A control that is no longer a window is left out.
  if (previewObject_ && IsWindow(previewObject_)) {
    session.preview = previewObject_;
    session.previewParent = GetAncestor(previewObject_, GA_PARENT);
  }

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner_;
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = static_cast<DWORD>(defaultFilter_);
  ofn.lpstrFile = fileBuffer.data();
  ofn.nMaxFile = static_cast<DWORD>(fileBuffer.size());
  ofn.lpstrFileTitle = titleBuffer.data();
  ofn.nMaxFileTitle = static_cast<DWORD>(titleBuffer.size());
  ofn.lpstrInitialDir = initialDir_.empty() ? nullptr : initialDir_.c_str();
  ofn.lpstrTitle = dialogTitle_.empty() ? nullptr : dialogTitle_.c_str();
  ofn.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
  ofn.Flags = dialogFlags;
  ofn.lCustData = reinterpret_cast<LPARAM>(&session);
  if (hook == FileDialogHook::Explorer) ofn.lpfnHook = ExplorerHookProc;
  if (hook == FileDialogHook::OldStyle) ofn.lpfnHook = OldStyleHookProc;

  const BOOL confirmed = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  // Read straight after the dialog, before another common dialog call can replace the code.
  extendedError_ = confirmed ? 0 : CommDlgExtendedError();
  // A C++ exception must not unwind through the system's dialog code, so it travels in the session
  // and is thrown again here, even if the user confirmed.
  if (session.failure) std::rethrow_exception(session.failure);
  if (!confirmed) return false;

  // Results change only from here on, so a cancelled dialog leaves the earlier file name, title
  // and path in place.
  filename_ = BufferText(fileBuffer);
  if (!filename_.empty()) {
    fileCount_ = 1;
    selectedPath_ = Widen(FolderOfPath(Narrow(filename_)));
  }
  fileTitle_ = BufferText(titleBuffer);
  return true;
}

}  // namespace quenby::dialogs
