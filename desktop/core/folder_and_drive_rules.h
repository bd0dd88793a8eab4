#pragma once
// The rules of the folder icon changer (desktop.ini) and the drive icon
// changer (AUTORUN.INF) that need no system: refusals, file names, contents
// and the messages the windows show.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/protected_folders.h"

namespace quenby::desktop {

// Folder icon changer.
extern const wchar_t kSelectAnIcon[];                    // "Select a icon"
extern const wchar_t kSelectAValidFolder[];              // "Select a valied folder"
extern const wchar_t kShellClassInfoSection[];           // ".ShellClassInfo"
// Added by apply: the shell reads desktop.ini only in folders marked so.
constexpr std::uint32_t kSystemAttribute = 4;

// Why the apply command refuses, checked in this order; no value when it may go on.
std::optional<std::wstring> FolderApplyRefusal(std::wstring_view folder, std::wstring_view iconFile);
// Why the restore command refuses a folder text before touching the disk: the
// same short texts as apply (an empty one would name "\desktop.ini" in the
// root of the current drive).
std::optional<std::wstring> FolderRestoreRefusal(std::wstring_view folder);
// Why a folder's full path (CleanFolderText, then the system's full path) may
// not be changed: too long for its desktop.ini to be read, or a folder that no
// tool changes. No value when it may.
std::optional<std::wstring> FolderPathRefusal(std::wstring_view fullPath, ProtectedFolder kind);
// A step that failed: what was done ("write"), to which file or folder, and the system's reason.
std::wstring FailedStepMessage(std::wstring_view action, std::wstring_view path, std::wstring_view reason);
// The desktop.ini is kept in the system's code page, which lacks a character of the new text.
std::wstring NotInCodePageMessage(std::wstring_view file);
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
// The section and key of AUTORUN.INF that name the drive's icon.
extern const wchar_t kAutorunSection[];  // "autorun"
extern const wchar_t kAutorunIconKey[];  // "icon"
// Asked before an icon file of the same name in the drive's root is replaced.
std::wstring ReplaceDriveIconQuestion(std::wstring_view file);
// The root folder of a drive: its letter, a colon and a backslash.
std::wstring DriveRoot(wchar_t letter);

}  // namespace quenby::desktop
