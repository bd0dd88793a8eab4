#pragma once
// Flag values of the system's file, colour and folder dialogs, and the rules
// that turn the dialog classes' options into them. Kept free of Windows
// headers so the rules are tested natively; the Win32 files check that every
// value matches the SDK.
#include <cstdint>

namespace quenby::dialogs {

// Open and save dialogs (OPENFILENAME.Flags).
inline constexpr std::uint32_t kOfnOverwritePrompt = 0x2;
inline constexpr std::uint32_t kOfnHideReadOnly = 0x4;
inline constexpr std::uint32_t kOfnEnableHook = 0x20;
inline constexpr std::uint32_t kOfnEnableTemplate = 0x40;
inline constexpr std::uint32_t kOfnExplorer = 0x80000;
inline constexpr std::uint32_t kOfnLongNames = 0x200000;

// Colour dialog (CHOOSECOLOR.Flags).
inline constexpr std::uint32_t kCcRgbInit = 0x1;
inline constexpr std::uint32_t kCcFullOpen = 0x2;
inline constexpr std::uint32_t kCcPreventFullOpen = 0x4;
inline constexpr std::uint32_t kCcSolidColor = 0x80;
inline constexpr std::uint32_t kCcAnyColor = 0x100;

// Folder browser (BROWSEINFO.ulFlags).
inline constexpr std::uint32_t kBifReturnOnlyFsDirs = 0x1;
inline constexpr std::uint32_t kBifStatusText = 0x4;
// 8 is the value the folder browser has always been given for file-system-only
// browsing; the SDK names it BIF_RETURNFSANCESTORS.
inline constexpr std::uint32_t kBifReturnFsAncestors = 0x8;
inline constexpr std::uint32_t kBifEditBox = 0x10;
inline constexpr std::uint32_t kBifValidate = 0x20;
inline constexpr std::uint32_t kBifNewDialogStyle = 0x40;

std::uint32_t SaveDialogFlags(std::uint32_t callerFlags, bool overwritePrompt);

std::uint32_t ChooseColorFlags(bool anyColor, bool fullOpen, bool preventFullOpen);

// Which hook the file dialog with preview installs.
enum class FileDialogHook { None, Explorer, OldStyle };

// The flags the file dialog with preview is shown with (centring needs the hook).
std::uint32_t PreviewDialogFlags(std::uint32_t flags, bool centerDialog);
FileDialogHook HookForFlags(std::uint32_t flags);

struct BrowseOptions {
  bool editBox = false;
  bool statusText = false;
  bool fileSystemOnly = false;
  bool validateEditBox = false;
  bool useNewUI = false;
};
std::uint32_t BrowseFlags(const BrowseOptions& options);

}  // namespace quenby::dialogs
