/*
 * Reads and writes single text values, splitting a full path into root and key path before each
 * registry call. A path that does not split ends the call at once, and a failed open or query is
 * turned into a fixed text or silently ignored, so callers cannot tell why something failed.
 */
#include "desktop/win/registry_text.h"

#include <array>

#include "desktop/core/registry_path.h"
#include "desktop/win/root_key.h"
#include "platform/win/handles.h"
#include "platform/win/registry.h"
#include "platform/core/add_backslash.h"

namespace quenby::desktop {
namespace {

// 254 characters and the terminating zero.
constexpr DWORD kTextLimit = 255;

// Text made up only of spaces becomes empty.
std::wstring LeadingSpacesRemoved(std::wstring text) {
  const auto first = text.find_first_not_of(L' ');
  text.erase(0, first == std::wstring::npos ? text.size() : first);
  return text;
}

}  // namespace

const wchar_t kNoDescription[] = L"No description";

std::wstring ReadRegistryText(const std::wstring& path, const std::wstring& valueName) {
  const auto split = SplitRegistryPath(path);
  if (!split) return std::wstring();
  RegKey key;
  if (!OpenRegistryKey(RootKeyHandle(split->root), split->keyPath, KEY_READ, key).Ok()) return kNoDescription;
  std::array<wchar_t, kTextLimit> buffer{};
  // In bytes, not characters: 510 go in, and the size of the stored data comes back, hence the
  // division below.
  DWORD size = sizeof(buffer);
  DWORD type = REG_SZ;
  if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
      ERROR_SUCCESS) {
    return kNoDescription;
  }
  // Whatever the stored type, its characters up to the first zero: REG_EXPAND_SZ
  // text comes back unexpanded.
  std::wstring text(buffer.data(), size / sizeof(wchar_t));
  if (const auto end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  return LeadingSpacesRemoved(std::move(text));
}

void CreateRegistryKey(const std::wstring& path) {
  const auto split = SplitRegistryPath(path);
  if (!split) return;
  RegKey key;
  // Qualified to name the platform function rather than the one being defined here.
  quenby::CreateRegistryKey(RootKeyHandle(split->root), split->keyPath, KEY_WRITE, key);
}

void WriteRegistryText(const std::wstring& path, const std::wstring& valueName, const std::wstring& text) {
  const auto split = SplitRegistryPath(path);
  if (!split) return;
  RegKey key;
  if (OpenRegistryKey(RootKeyHandle(split->root), split->keyPath, KEY_WRITE, key).Ok()) {
    quenby::WriteRegistryText(key.get(), valueName, text);
  }
}

std::wstring WindowsFolder() {
  const UINT needed = GetWindowsDirectoryW(nullptr, 0);
  if (needed == 0) return AddBackslash(std::wstring());
  std::wstring folder(needed, L'\0');
  // The first call counts the terminating zero, the second does not: for C:\Windows they give 11
  // and 10, so the resize drops the zero.
  folder.resize(GetWindowsDirectoryW(folder.data(), needed));
  return AddBackslash(std::move(folder));
}

}  // namespace quenby::desktop
