#pragma once
// The one question export-all asks before it writes more than one file: how
// many icons go to which folder, and, when some of the files are there
// already, whether to replace them all or keep them all.
//
//   switch (AskExportAll(window, 184, L"C:\\icons", 12)) { case ExportAllAnswer::Cancel: return; ... }
#include <windows.h>

#include <string>

namespace quenby::library {

enum class ExportAllAnswer { Cancel, Save, ReplaceExisting, KeepExisting };

// The buttons' ids in the dialog.
enum ExportAllButton : int { kYesToAllButton = 101, kNoToAllButton = 102 };

// A task dialog owned by `owner`; Cancel when it cannot be shown.
ExportAllAnswer AskExportAll(HWND owner, int count, const std::wstring& folder, int existing);

}  // namespace quenby::library
