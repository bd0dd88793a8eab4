#pragma once
// desktop.ini and AUTORUN.INF on disk, read and written whole in the form
// they already have: UTF-16 (with its byte order mark) as the shell writes
// desktop.ini, or the system's ANSI code page. A text that the file's form
// cannot hold is refused, never written as question marks; a file whose
// bytes the code page would not give back unchanged is not touched.
//
//   IniFile file = ReadIniFile(path, IniEncoding::Utf16);
//   if (!file.error.Ok()) report(file.error.text);
//   ... change file.text ...
//   SystemError written = WriteIniFile(path, file);
#include <cstdint>
#include <string>

#include "platform/win/system_message.h"

namespace quenby::desktop {

enum class IniEncoding { Ansi, Utf16 };

struct IniFile {
  bool existed = false;
  IniEncoding encoding = IniEncoding::Ansi;  // of the file, or the one given for a new file
  std::uint32_t attributes = 0;              // of the file, kept when it is written again
  std::wstring text;
  SystemError error;  // a missing file is no error
};

IniFile ReadIniFile(const std::wstring& path, IniEncoding forNewFile);
// Whether every character of the text has a form in the file's encoding.
bool Fits(const std::wstring& text, IniEncoding encoding);
// Replaces the file in one step with its text; it keeps its attributes.
SystemError WriteIniFile(const std::wstring& path, const IniFile& file);

}  // namespace quenby::desktop
