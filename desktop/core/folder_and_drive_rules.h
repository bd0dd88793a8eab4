#pragma once
// The rules of the folder icon changer (desktop.ini) and the drive icon
// changer (AUTORUN.INF) that need no system: refusals, file names, contents
// and the messages the windows show.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenby::desktop {

// Folder icon changer.
extern const wchar_t kSelectAnIcon[];                    // "Select a icon"
extern const wchar_t kSelectAValidFolder[];              // "Select a valied folder"
extern const wchar_t kShellClassInfoSection[];           // ".ShellClassInfo"
constexpr std::uint32_t kAppliedFolderAttributes = 4;    // system only
constexpr std::uint32_t kRestoredFolderAttributes = 32;  // archive only

// Why the apply command refuses, checked in this order; no value when it may go on.
std::optional<std::wstring> FolderApplyRefusal(std::wstring_view folder, std::wstring_view iconFile);
// Why the restore command refuses a folder text before touching the disk: the
// same short texts as apply (an empty one would name "\desktop.ini" in the
// root of the current drive).
std::optional<std::wstring> FolderRestoreRefusal(std::wstring_view folder);
// The folder's desktop.ini: the folder text followed by "\desktop.ini".
std::wstring DesktopIniPath(std::wstring_view folder);
std::wstring FolderIconChangedMessage(std::wstring_view folder);
std::wstring FolderIconRestoredMessage(std::wstring_view folder);

// Drive icon changer.
extern const wchar_t kDriveIconChanged[];  // "Sucessfully changed!"
std::wstring DriveIconFailedMessage(std::wstring_view systemText);
// The icon's name in the drive root: the name followed by ".ico".
std::wstring DriveIconFileName(std::wstring_view name);
// Whether the name stays a plain file name in the drive root (no folder part,
// no character a file name cannot hold).
bool IsPlainFileName(std::wstring_view name);
// "[autorun]", CR LF, "icon=" + the icon's file name, CR LF.
std::wstring AutorunInfText(std::wstring_view name);
// The root folder of a drive: its letter, a colon and a backslash.
std::wstring DriveRoot(wchar_t letter);

}  // namespace quenby::desktop
