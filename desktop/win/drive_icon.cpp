#include "desktop/win/drive_icon.h"

#include <windows.h>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/win/shell_change.h"
#include "platform/win/handles.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::desktop {
namespace {

DriveIconOutcome Failed(DWORD error) { return {false, DriveIconFailedMessage(SystemErrorText(error))}; }

// Whether the system's ANSI code page holds every character of the text.
bool FitsAnsiCodePage(const std::wstring& text) {
  BOOL lost = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                      &lost);
  return !lost;
}

// AUTORUN.INF in the system's ANSI code page, created or replaced.
DWORD WriteAutorunInf(const std::wstring& path, const std::wstring& iconName) {
  const std::string bytes = WideToAnsi(AutorunInfText(iconName));
  KernelHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) return GetLastError();
  if (written != bytes.size()) return ERROR_WRITE_FAULT;
  return ERROR_SUCCESS;
}

}  // namespace

DriveIconOutcome ApplyDriveIcon(const std::wstring& driveRoot, const std::wstring& iconName,
                                const std::wstring& iconFile) {
  // A name with a folder part would put the copy outside the drive's root.
  if (!IsPlainFileName(iconName)) return Failed(ERROR_INVALID_NAME);
  // AUTORUN.INF is ANSI: a name it cannot hold would name a file that is not there.
  if (!FitsAnsiCodePage(iconName)) return Failed(ERROR_NO_UNICODE_TRANSLATION);
  if (!CopyFileW(iconFile.c_str(), (driveRoot + DriveIconFileName(iconName)).c_str(), FALSE)) {
    return Failed(GetLastError());
  }
  if (const DWORD error = WriteAutorunInf(driveRoot + L"AUTORUN.INF", iconName); error != ERROR_SUCCESS) {
    return Failed(error);
  }
  NotifyFolderIconChanged(driveRoot);
  return {true, kDriveIconChanged};
}

}  // namespace quenby::desktop
