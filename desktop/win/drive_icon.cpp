#include "desktop/win/drive_icon.h"

#include <windows.h>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/core/ini_document.h"
#include "desktop/win/ini_file.h"
#include "desktop/win/shell_change.h"
#include "platform/win/protected_folders.h"
#include "platform/win/system_message.h"

namespace quenby::desktop {
namespace {

DriveIconOutcome Failed(std::wstring_view action, std::wstring_view path, const std::wstring& reason) {
  return {false, DriveIconFailedMessage(FailedStepMessage(action, path, reason))};
}

bool SameFile(const std::wstring& a, const std::wstring& b) {
  const std::wstring fullA = NormalisedFullPath(a);
  return !fullA.empty() && CompareStringOrdinal(fullA.c_str(), -1, NormalisedFullPath(b).c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

DriveIconOutcome ApplyDriveIcon(const std::wstring& driveRoot, const std::wstring& iconName,
                                const std::wstring& iconFile, const ReplaceQuestion& mayReplace) {
  const std::wstring copy = driveRoot + DriveIconFileName(iconName);
  // A name with a folder part would put the copy outside the drive's root.
  if (!IsPlainFileName(iconName)) return Failed(L"name the icon", copy, SystemErrorText(ERROR_INVALID_NAME));

  // AUTORUN.INF is read and changed before anything is written, so that a
  // file that cannot be kept whole stops the apply with the drive untouched.
  const std::wstring infPath = driveRoot + L"AUTORUN.INF";
  IniFile inf = ReadIniFile(infPath, IniEncoding::Ansi);
  if (!inf.error.Ok()) return Failed(L"read", infPath, inf.error.text);
  IniDocument document = IniDocument::Parse(inf.text);
  document.Set(kAutorunSection, kAutorunIconKey, DriveIconFileName(iconName));
  inf.text = document.Text();
  // A name the file cannot hold would name a file that is not there.
  if (!Fits(inf.text, inf.encoding)) return Failed(L"write", infPath, SystemErrorText(ERROR_NO_UNICODE_TRANSLATION));

  if (!SameFile(iconFile, copy)) {
    if (GetFileAttributesW(copy.c_str()) != INVALID_FILE_ATTRIBUTES && !mayReplace(copy)) return {false, L""};
    if (!CopyFileW(iconFile.c_str(), copy.c_str(), FALSE)) {
      return Failed(L"copy the icon file to", copy, SystemError::Last().text);
    }
  }
  if (const SystemError written = WriteIniFile(infPath, inf); !written.Ok()) {
    return Failed(L"write", infPath, written.text);
  }
  NotifyFolderIconChanged(driveRoot);
  return {true, kDriveIconChanged};
}

}  // namespace quenby::desktop
