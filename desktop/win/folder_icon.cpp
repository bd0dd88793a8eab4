#include "desktop/win/folder_icon.h"

#include <windows.h>

#include <utility>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/win/shell_change.h"
#include "platform/win/system_message.h"

namespace quenby::desktop {
namespace {

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FolderIconOutcome Failed(DWORD error) { return {false, SystemErrorText(error)}; }

}  // namespace

FolderIconOutcome ApplyFolderIcon(const std::wstring& folder, const FolderIconChoice& choice) {
  if (const auto refusal = FolderApplyRefusal(folder, choice.iconFile)) return {false, *refusal};
  if (!IsFolder(folder)) return {false, kSelectAValidFolder};
  const std::wstring ini = DesktopIniPath(folder);
  const std::pair<const wchar_t*, const std::wstring*> keys[] = {
      {L"iconfile", &choice.iconFile}, {L"iconindex", &choice.indexText}, {L"infotip", &choice.tip}};
  for (const auto& [key, value] : keys) {
    if (!WritePrivateProfileStringW(kShellClassInfoSection, key, value->c_str(), ini.c_str())) {
      return Failed(GetLastError());
    }
  }
  // The shell reads desktop.ini only in folders marked as system folders.
  if (!SetFileAttributesW(folder.c_str(), kAppliedFolderAttributes)) return Failed(GetLastError());
  NotifyFolderIconChanged(folder);
  return {true, FolderIconChangedMessage(folder)};
}

FolderIconOutcome RestoreFolderIcon(const std::wstring& folder) {
  // Nothing may be deleted outside the chosen folder: "\desktop.ini" alone
  // would name the root of the current drive.
  if (const auto refusal = FolderRestoreRefusal(folder)) return {false, *refusal};
  if (!IsFolder(folder)) return {false, kSelectAValidFolder};
  if (!DeleteFileW(DesktopIniPath(folder).c_str())) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) return Failed(error);
  }
  if (!SetFileAttributesW(folder.c_str(), kRestoredFolderAttributes)) return Failed(GetLastError());
  NotifyFolderIconChanged(folder);
  return {true, FolderIconRestoredMessage(folder)};
}

}  // namespace quenby::desktop
