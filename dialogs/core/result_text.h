#pragma once
// Reading what the file dialogs leave in their buffers, and the parts of a
// chosen path that the dialog classes report.
#include <string>
#include <string_view>

namespace quenby::dialogs {

// The text of a returned name buffer: everything before its first zero
// character, or empty when that is only blanks.
std::string ResultBufferText(std::string_view buffer);

// The folder of a full path with its trailing backslash ("C:\Icons\" for
// "C:\Icons\a.ico"); empty when the path has no backslash.
std::string FolderOfPath(std::string_view path);

// The extension of a selected file without its full stop, when it has one to
// three characters; otherwise empty.
std::string ExtensionOfPath(std::string_view path);

}  // namespace quenby::dialogs
