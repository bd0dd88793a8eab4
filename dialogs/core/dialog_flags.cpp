#include "dialogs/core/dialog_flags.h"

namespace quenby::dialogs {

// The wrapper supplies no hook procedure or template, so the caller may not
// ask for one; read-only check boxes make no sense for a save.
std::uint32_t SaveDialogFlags(std::uint32_t callerFlags, bool overwritePrompt) {
  std::uint32_t flags = callerFlags & ~(kOfnEnableHook | kOfnEnableTemplate);
  flags |= kOfnHideReadOnly;
  if (overwritePrompt) flags |= kOfnOverwritePrompt;
  return flags;
}

std::uint32_t ChooseColorFlags(bool anyColor, bool fullOpen, bool preventFullOpen) {
  std::uint32_t flags = kCcRgbInit | (anyColor ? kCcAnyColor : kCcSolidColor);
  if (fullOpen) flags |= kCcFullOpen;
  if (preventFullOpen) flags |= kCcPreventFullOpen;
  return flags;
}

std::uint32_t PreviewDialogFlags(std::uint32_t flags, bool centerDialog) {
  return centerDialog ? (flags | kOfnEnableHook) : flags;
}

FileDialogHook HookForFlags(std::uint32_t flags) {
  if (!(flags & kOfnEnableHook)) return FileDialogHook::None;
  return (flags & kOfnExplorer) ? FileDialogHook::Explorer : FileDialogHook::OldStyle;
}

std::uint32_t BrowseFlags(const BrowseOptions& options) {
  std::uint32_t flags = 0;
  if (options.editBox) flags |= kBifEditBox;
  if (options.statusText) flags |= kBifStatusText;
  if (options.fileSystemOnly) flags |= kBifReturnOnlyFsDirs | kBifReturnFsAncestors;
  if (options.validateEditBox) flags |= kBifValidate;
  if (options.useNewUI) flags |= kBifNewDialogStyle;
  return flags;
}

}  // namespace quenby::dialogs
