#pragma once
// What the folder icon changer does to a folder's desktop.ini, and how the
// restore undoes exactly that. The first apply keeps, in a section of the
// file itself, what it is about to change: the folder's attributes, whether
// the file and its .ShellClassInfo section were there, and the values of the
// keys it replaces. The record travels with the folder (a copy, a move, a
// rename) and restore finds it wherever the folder is.
//
//   IniDocument ini = IniDocument::Parse(existing);
//   ApplyFolderIconKeys(ini, {file, L" 3", tip}, {attributes, fileExisted});
//   ...
//   const FolderIconRestore back = RestoreFolderIconKeys(ini);  // back.deleteFile, back.attributes
#include <cstdint>
#include <optional>
#include <string>

#include "desktop/core/ini_document.h"

namespace quenby::desktop {

// The section that keeps what restore needs.
extern const wchar_t kFolderIconRecordSection[];

struct FolderIconKeys {
  std::wstring iconFile;   // full path of the picked icon's file
  std::wstring indexText;  // as the icon library hands it over (" 3", "-137")
  std::wstring tip;        // the hover tip, one line (OneLine); empty: none is written
};

// "<file>,<index>", the form of IconResource: the index as a plain number.
std::wstring IconResourceValue(const FolderIconKeys& keys);

// How things were before the first apply.
struct FolderBeforeApply {
  std::uint32_t attributes = 0;
  bool fileExisted = false;
};

// Sets iconfile, iconindex, infotip (unless the tip is empty) and
// IconResource in .ShellClassInfo; on the first
// apply (no record in the file yet) records what restore needs first.
void ApplyFolderIconKeys(IniDocument& ini, const FolderIconKeys& keys, const FolderBeforeApply& before);

struct FolderIconRestore {
  // The folder's attributes before the first apply; no value without a record.
  std::optional<std::uint32_t> attributes;
  // Nothing is left that was not the tool's: the file was new, or is empty now.
  bool deleteFile = false;
};

// Puts back the keys as they were before the first apply (removing those that
// were not there), the section when it was new, and removes the record.
// Without a record, removes the tool's keys and an emptied section.
FolderIconRestore RestoreFolderIconKeys(IniDocument& ini);

// The text with every line break (CR LF, CR or LF) made a space: a value is one line of the file.
std::wstring OneLine(std::wstring_view text);

}  // namespace quenby::desktop
