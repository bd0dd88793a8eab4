#include "desktop/core/folder_text.h"

#include <vector>

namespace quenby::desktop {
namespace {

// The part that ".." never leaves: "C:\", "\\server\share\", "\", or nothing.
std::size_t RootLength(std::wstring_view path) {
  if (path.size() >= 2 && path[1] == L':') return path.size() >= 3 && path[2] == L'\\' ? 3 : 2;
  if (path.starts_with(L"\\\\")) {
    std::size_t at = path.find(L'\\', 2);
    if (at == std::wstring_view::npos) return path.size();
    at = path.find(L'\\', at + 1);
    return at == std::wstring_view::npos ? path.size() : at + 1;
  }
  return path.starts_with(L"\\") ? 1 : 0;
}

}  // namespace

std::wstring CleanFolderText(std::wstring_view text) {
  std::wstring path(text);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  if (path.starts_with(L"\\\\?\\UNC\\")) {
    path = L"\\\\" + path.substr(8);
  } else if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\")) {
    path = path.substr(4);
  }
  const std::size_t rootLength = RootLength(path);
  std::wstring root = path.substr(0, rootLength);
  std::vector<std::wstring> names;
  std::size_t start = rootLength;
  while (start <= path.size()) {
    std::size_t end = path.find(L'\\', start);
    if (end == std::wstring::npos) end = path.size();
    std::wstring name = path.substr(start, end - start);
    if (name == L"..") {
      if (!names.empty()) names.pop_back();
    } else {
      // "name. .", "." and "..." all lose their trailing dots and spaces.
      const auto last = name.find_last_not_of(L". ");
      name.resize(last == std::wstring::npos ? 0 : last + 1);
      if (!name.empty()) names.push_back(std::move(name));
    }
    start = end + 1;
  }
  std::wstring cleaned = root;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // "C:" stays relative to the drive's current folder.
    if (i > 0 || (!cleaned.empty() && cleaned.back() != L'\\' && cleaned.back() != L':')) cleaned += L'\\';
    cleaned += names[i];
  }
  // "\\server\share\" and "C:\" keep their backslash only when nothing follows.
  if (names.empty() && cleaned.size() > 3 && cleaned.back() == L'\\') cleaned.pop_back();
  return cleaned;
}

}  // namespace quenby::desktop
