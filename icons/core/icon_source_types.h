#pragma once
// The kinds of file that hold icons, by their extension: the one table that
// the open dialogs' filters, a folder's search, drops and the import preview
// all take. Portable.
#include <filesystem>
#include <string>

namespace quenby::icons {

enum class IconSourceKind {
  None,      // a file of no type that holds icons
  IconFile,  // .ico: one icon
  Module,    // a PE or NE module: group icons among its resources
};

// The kind of a file of one of the table's types, None for any other.
IconSourceKind IconSourceKindOf(const std::filesystem::path& file);
inline bool IsIconSourceFile(const std::filesystem::path& file) {
  return IconSourceKindOf(file) != IconSourceKind::None;
}

// The open dialogs' filters, in the form "text|patterns|text|patterns" (UTF-8):
// the import dialog's one entry, and the open dialog's entries for all, each
// group of types and every file.
std::string ImportDialogFilter();
std::string OpenDialogFilter();

}  // namespace quenby::icons
