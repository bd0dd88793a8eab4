/*
 * Builds the error numbers and texts of the file and folder dialogs from their arguments alone,
 * keeping no state.
 */
#include "dialogs/core/dialog_errors.h"

namespace quenby::dialogs {

std::string ComponentFailureDescription(bool insideShow, bool showPreview) {
  std::string text = "PreviewFileDialog component failure";
  if (!insideShow) return text;
  text += "\r\n";
  if (showPreview) text += "\r\nNote: Make sure the preview object has a valid window handle(HWND)";
  return text;
}

// Wraps like the unsigned arithmetic of the system's HRESULT-style numbers.
std::int32_t BrowsePathErrorNumber(std::uint32_t systemErrorCode) {
  // System error 3, for example, gives 0x8004714B, which the outer cast turns into a negative
  // number.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(kBrowsePathErrorBase) + systemErrorCode);
}

std::string InvalidPathStatus(const std::string& typedName) { return "Path invalid: " + typedName; }

}  // namespace quenby::dialogs
