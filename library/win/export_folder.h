#pragma once
// Where icons may be exported without a second question: not a system folder
// (the Windows folder, Program Files, ProgramData, with everything inside
// them), and a folder the user can write (a file can be made there).
//
//   if (ExportFolderRiskOf(folder) != ExportFolderRisk::None) ask again;
//   std::wstring start = SafeExportStartFolder();  // Pictures, else Documents
#include <string>

namespace quenby::library {

enum class ExportFolderRisk { None, SystemFolder, NotWritable };

ExportFolderRisk ExportFolderRiskOf(const std::wstring& folder);

// The user's Pictures folder, else Documents; empty when neither exists.
std::wstring SafeExportStartFolder();

}  // namespace quenby::library
