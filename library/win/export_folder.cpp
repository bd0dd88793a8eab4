#include "library/win/export_folder.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <filesystem>

#include "platform/core/protected_folders.h"
#include "platform/win/protected_folders.h"

namespace quenby::library {
namespace {

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) result = path;
  CoTaskMemFree(path);
  return result;
}

bool IsFolder(const std::wstring& path) {
  std::error_code unknown;
  return !path.empty() && std::filesystem::is_directory(path, unknown);
}

bool InsideSystemFolder(const std::wstring& folder) {
  const std::string folded = FoldedPath(folder);
  wchar_t windows[MAX_PATH + 1] = L"";
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  if (length > 0 && length <= MAX_PATH && IsSameOrInside(folded, FoldedPath(windows))) return true;
  for (const KNOWNFOLDERID* id : {&FOLDERID_Windows, &FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86,
                                  &FOLDERID_ProgramFilesX64, &FOLDERID_ProgramData}) {
    const std::wstring system = KnownFolder(*id);
    if (!system.empty() && IsSameOrInside(folded, FoldedPath(system))) return true;
  }
  return false;
}

// Rights, quotas, a read-only medium: only making a file there tells.
bool CanWriteIn(const std::wstring& folder) {
  wchar_t probe[MAX_PATH + 1] = L"";
  if (folder.size() >= MAX_PATH - 14 || !GetTempFileNameW(folder.c_str(), L"tes", 0, probe)) return false;
  DeleteFileW(probe);
  return true;
}

}  // namespace

ExportFolderRisk ExportFolderRiskOf(const std::wstring& folder) {
  const std::wstring full = NormalisedFullPath(folder);
  if (full.empty()) return ExportFolderRisk::NotWritable;
  if (InsideSystemFolder(full)) return ExportFolderRisk::SystemFolder;
  if (!IsFolder(full) || !CanWriteIn(full)) return ExportFolderRisk::NotWritable;
  return ExportFolderRisk::None;
}

std::wstring SafeExportStartFolder() {
  for (const KNOWNFOLDERID* id : {&FOLDERID_Pictures, &FOLDERID_Documents}) {
    const std::wstring folder = KnownFolder(*id);
    if (IsFolder(folder)) return folder;
  }
  return {};
}

}  // namespace quenby::library
