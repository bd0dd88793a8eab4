#include "desktop/core/folder_and_drive_rules.h"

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
  if (iconFile.empty()) return kSelectAnIcon;
  return FolderRestoreRefusal(folder);
}

std::optional<std::wstring> FolderRestoreRefusal(std::wstring_view folder) {
  if (folder.size() < kShortestFolder) return kSelectAValidFolder;
  return std::nullopt;
}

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

bool IsPlainFileName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  for (const wchar_t c : name) {
    if (c < 32 || std::wstring_view(L"\\/:*?\"<>|").find(c) != std::wstring_view::npos) return false;
  }
  return true;
}

std::wstring AutorunInfText(std::wstring_view name) {
  return L"[autorun]\r\nicon=" + DriveIconFileName(name) + L"\r\n";
}

std::wstring DriveRoot(wchar_t letter) { return std::wstring(1, letter) + L":\\"; }

}  // namespace quenby::desktop
