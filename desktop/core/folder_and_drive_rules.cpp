/*
 * Decides from the given texts alone whether a folder or drive icon change may go ahead, and words
 * the messages for it. A refusal function returns the text to show, or no value when the command
 * may go on. The first checks look at the folder text and the icon; FolderPathRefusal judges the
 * full path together with a ProtectedFolder kind that the caller supplies.
 */
#include "desktop/core/folder_and_drive_rules.h"

#include "desktop/core/folder_text.h"
#include "platform/core/wrap_path.h"

namespace quenby::desktop {
namespace {

// A folder text shorter than this names a drive root at most ("C:\").
constexpr std::size_t kShortestFolder = 4;

}  // namespace

const wchar_t kSelectAnIcon[] = L"Select a icon";
const wchar_t kSelectAValidFolder[] = L"Select a valied folder";
const wchar_t kShellClassInfoSection[] = L".ShellClassInfo";
const wchar_t kDriveIconChanged[] = L"Sucessfully changed!";

std::optional<std::wstring> FolderApplyRefusal(std::wstring_view folder, std::wstring_view iconFile) {
  // When both the icon and the folder are missing, the user is told about the icon first.
  if (iconFile.empty()) return kSelectAnIcon;
  return FolderRestoreRefusal(folder);
}

std::optional<std::wstring> FolderRestoreRefusal(std::wstring_view folder) {
  // "C:\" has three characters and is refused; "C:\a" has four and passes.
  if (folder.size() < kShortestFolder) return kSelectAValidFolder;
  return std::nullopt;
}

std::optional<std::wstring> FolderPathRefusal(std::wstring_view fullPath, ProtectedFolder kind) {
  const std::wstring path(fullPath);
  // The limit is 259 - 12 = 247, so 247 characters pass and 248 do not. Length comes before kind:
  // a protected folder with too long a path gets this message.
  if (fullPath.size() > kLongestFolderPath) {
    return L"This folder's path is too long for a folder icon (" + std::to_wstring(fullPath.size()) +
           L" characters; at most " + std::to_wstring(kLongestFolderPath) + L"):\n" + WrapPath(path, kMessagePathLine) +
           L"\n\nNothing was changed.";
  }
  // Each kind that refuses must set this, as adding a null pointer to the text below is undefined.
  const wchar_t* reason = nullptr;
  switch (kind) {
    case ProtectedFolder::None: return std::nullopt;
    case ProtectedFolder::DriveRoot: reason = L"It is the root folder of a drive."; break;
    case ProtectedFolder::WindowsFolder: reason = L"It is the Windows folder, or a folder inside or above it."; break;
    case ProtectedFolder::SystemFolder:
      reason =
          L"It is a folder that Windows or a user's profile needs (such as Program Files, ProgramData, "
          L"a profile, Desktop or Documents), or a folder above one.";
      break;
  }
  return L"This folder cannot have its own icon:\n" + WrapPath(path, kMessagePathLine) + L"\n\n" + reason +
         L"\nNothing was changed.";
}

// The action directly follows "Could not ", so it has to be a bare verb phrase such as "write".
std::wstring FailedStepMessage(std::wstring_view action, std::wstring_view path, std::wstring_view reason) {
  return L"Could not " + std::wstring(action) + L":\n" + WrapPath(path, kMessagePathLine) + L"\n" + std::wstring(reason);
}

std::wstring NotInCodePageMessage(std::wstring_view file) {
  return L"The icon's path or the tip holds characters that this desktop.ini cannot keep: it is written in the "
         L"system's code page.\n" +
         WrapPath(file, kMessagePathLine) + L"\n\nNothing was changed.";
}

// These twelve added characters are the ones kLongestFolderPath leaves room for: 247 + 12 = 259.
std::wstring DesktopIniPath(std::wstring_view folder) { return std::wstring(folder) + L"\\desktop.ini"; }

std::wstring FolderIconChangedMessage(std::wstring_view folder) {
  return L"文件夹图标已经更改\r\n" + std::wstring(folder);
}

std::wstring FolderIconRestoredMessage(std::wstring_view folder) {
  return L"文件夹图标已经恢复\r\n" + std::wstring(folder);
}

std::wstring DriveIconFailedMessage(std::wstring_view systemText) {
  return L"Somthin' is wrong: " + std::wstring(systemText);
}

std::wstring DriveIconFileName(std::wstring_view name) { return std::wstring(name) + L".ico"; }

// Separators and the colon are refused so that the name, put after the drive root, cannot lead to
// another folder. Only the exact names "." and ".." are refused for their dots; "..x" passes.
bool IsPlainFileName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (const wchar_t c : name) {
    if (c < 32 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return false;
  }
  return true;
}

const wchar_t kAutorunSection[] = L"autorun";
const wchar_t kAutorunIconKey[] = L"icon";

std::wstring ReplaceDriveIconQuestion(std::wstring_view file) {
  return L"The drive already has an icon file of this name:\n" + WrapPath(file, kMessagePathLine) + L"\n\nReplace it?";
}

std::wstring DriveRoot(wchar_t letter) { return std::wstring(1, letter) + L":\\"; }

}  // namespace quenby::desktop
