#include "desktop/win/ini_file.h"

#include <windows.h>

#include "platform/win/text.h"
#include "platform/win/whole_file.h"

namespace quenby::desktop {
namespace {

// Larger than any INI file a folder or a drive has.
constexpr std::size_t kLargestIniFile = 1 << 20;
constexpr char kUtf16Mark[] = "\xFF\xFE";

}  // namespace

IniFile ReadIniFile(const std::wstring& path, IniEncoding forNewFile) {
  IniFile file;
  file.encoding = forNewFile;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) file.error = SystemError::Of(error);
    return file;
  }
  file.existed = true;
  file.attributes = attributes;
  WholeFile whole = ReadWholeFile(path, kLargestIniFile);
  if (!whole.error.Ok()) {
    file.error = whole.error;
    return file;
  }
  const std::string& bytes = whole.content;
  if (bytes.starts_with(std::string_view(kUtf16Mark, 2))) {
    file.encoding = IniEncoding::Utf16;
    if (bytes.size() % 2 != 0) {
      file.error = SystemError::Of(ERROR_INVALID_DATA, L"The file ends in half a UTF-16 character.");
      return file;
    }
    file.text.resize((bytes.size() - 2) / 2);
    for (std::size_t i = 0; i < file.text.size(); ++i) {
      file.text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                          static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    }
    return file;
  }
  file.encoding = IniEncoding::Ansi;
  file.text = AnsiToWide(bytes);
  // Written back, every line that was not changed must keep its bytes.
  if (WideToAnsi(file.text) != bytes) {
    file.error = SystemError::Of(ERROR_NO_UNICODE_TRANSLATION,
                                 L"The file holds bytes that the system's code page does not read back unchanged.");
    file.text.clear();
  }
  return file;
}

bool Fits(const std::wstring& text, IniEncoding encoding) {
  if (encoding == IniEncoding::Utf16 || text.empty()) return true;
  BOOL lost = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                      &lost);
  return !lost;
}

SystemError WriteIniFile(const std::wstring& path, const IniFile& file) {
  std::string bytes;
  if (file.encoding == IniEncoding::Utf16) {
    bytes.assign(kUtf16Mark, 2);
    for (const wchar_t c : file.text) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>((c >> 8) & 0xFF);
    }
  } else {
    bytes = WideToAnsi(file.text);
  }
  // A read-only file stays as the user made it.
  if (file.existed && (file.attributes & FILE_ATTRIBUTE_READONLY)) return SystemError::Of(ERROR_ACCESS_DENIED);
  // A hidden or system file is not replaced by a rename everywhere: it is
  // made plain for the write and gets its attributes back afterwards.
  constexpr DWORD kInTheWay = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (file.existed && (file.attributes & kInTheWay)) SetFileAttributesW(path.c_str(), file.attributes & ~kInTheWay);
  SystemError written = ReplaceWholeFile(path, bytes);
  if (file.existed) SetFileAttributesW(path.c_str(), file.attributes);
  return written;
}

}  // namespace quenby::desktop
