#pragma once
// Numbers, descriptions and status texts that the dialog classes report.
#include <cstdint>
#include <string>

namespace quenby::dialogs {

inline constexpr std::int32_t kInvalidWindowHandleError = static_cast<std::int32_t>(0x80044435u);
inline constexpr std::int32_t kComponentFailureError = static_cast<std::int32_t>(0x80044436u);
// Added to the system error code of a folder path the system rejects.
inline constexpr std::int32_t kBrowsePathErrorBase = static_cast<std::int32_t>(0x80047148u);

inline constexpr const char* kFileDialogClassName = "PreviewFileDialog";
inline constexpr const char* kBrowseClassName = "FolderBrowser";
inline constexpr const char* kInvalidWindowHandleText = "Invalid window handle";

// The description of an unexpected failure; a failure inside Show adds a line
// break, and a hint about the preview object when the preview is on.
std::string ComponentFailureDescription(bool insideShow, bool showPreview);

std::int32_t BrowsePathErrorNumber(std::uint32_t systemErrorCode);

// The folder browser's status line after a typed name failed validation.
std::string InvalidPathStatus(const std::string& typedName);

}  // namespace quenby::dialogs
