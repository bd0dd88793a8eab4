/*
 * Builds one task dialog and turns the pressed button into an answer. The number of existing files
 * picks the layout: a plain yes/no question at 0, or a warning with two custom buttons and Cancel
 * above that. A dialog that fails to open counts as Cancel.
 */
#include "library/win/export_all_question.h"

#include <commctrl.h>

#include "library/core/library_texts.h"
#include "platform/win/app_title.h"
#include "platform/win/text.h"

namespace quenby::library {

// A task dialog rather than a message box: a message box cannot name its
// buttons "Yes to all" and "No to all".
ExportAllAnswer AskExportAll(HWND owner, int count, const std::wstring& folder, int existing) {
  // The configuration holds bare pointers into question and note, so both strings must live until
  // TaskDialogIndirect returns.
  const std::wstring question = Widen(ExportAllQuestion(count, Narrow(folder)));
  const std::wstring note = existing > 0 ? Widen(ExistingFilesNote(existing)) : std::wstring();
  static constexpr TASKDIALOG_BUTTON kExistingButtons[] = {{kYesToAllButton, L"Yes to all"},
                                                           {kNoToAllButton, L"No to all"}};
  TASKDIALOGCONFIG config{};
  config.cbSize = sizeof config;
  config.hwndParent = owner;
  config.dwFlags = TDF_POSITION_RELATIVE_TO_WINDOW | TDF_ALLOW_DIALOG_CANCELLATION;
  config.pszWindowTitle = kAppTitle;
  config.pszMainInstruction = question.c_str();
  if (existing > 0) {
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = note.c_str();
    config.pButtons = kExistingButtons;
    config.cButtons = 2;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.nDefaultButton = kNoToAllButton;  // Enter keeps what is there
  } else {
    config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
    config.nDefaultButton = IDYES;
  }
  int pressed = IDCANCEL;
  if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return ExportAllAnswer::Cancel;
  switch (pressed) {
    case IDYES: return ExportAllAnswer::Save;
    case kYesToAllButton: return ExportAllAnswer::ReplaceExisting;
    case kNoToAllButton: return ExportAllAnswer::KeepExisting;
    // Takes IDNO from the plain question as well as IDCANCEL from Esc or the Cancel button.
    default: return ExportAllAnswer::Cancel;
  }
}

}  // namespace quenby::library
