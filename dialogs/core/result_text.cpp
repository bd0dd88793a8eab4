#include "dialogs/core/result_text.h"

#include <cstddef>

namespace quenby::dialogs {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters, not bytes: an extension such as "图标" is two characters.
std::size_t CodePointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::string ResultBufferText(std::string_view buffer) {
  const std::string_view text = buffer.substr(0, buffer.find('\0'));
  if (TrimBlanks(text).empty()) return {};
  return std::string(text);
}

std::string FolderOfPath(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos) return {};
  return std::string(path.substr(0, slash + 1));
}

// A full stop that belongs to a folder name ("C:\a.b\c") gives no extension:
// the text after it is not an extension even when it is short.
std::string ExtensionOfPath(std::string_view path) {
  const std::string_view trimmed = TrimBlanks(path);
  const std::size_t dot = trimmed.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  const std::string_view extension = trimmed.substr(dot + 1);
  const std::size_t length = CodePointCount(extension);
  if (length < 1 || length > 3) return {};
  if (extension.find_first_of("\\/") != std::string_view::npos) return {};
  return std::string(extension);
}

}  // namespace quenby::dialogs
