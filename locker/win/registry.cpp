#include "locker/win/registry.h"

#include "locker/core/install_layout.h"
#include "platform/win/handles.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

// Read and write rights for writing. Reading asks only for read rights, so that
// a user without rights to the machine's keys can still read them.
constexpr REGSAM kAccess = 0x2003F;
constexpr DWORD kValueBufferBytes = 1024;

bool ValidKeyPath(std::wstring_view keyPath) { return isvalidkeypath(Narrow(keyPath)); }

}  // namespace

std::optional<std::wstring> getregvalue(HKEY root, std::wstring_view keyPath, std::wstring_view valueName) {
  if (!ValidKeyPath(keyPath)) return std::nullopt;
  RegKey key;
  if (RegOpenKeyExW(root, std::wstring(keyPath).c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  wchar_t buffer[kValueBufferBytes / sizeof(wchar_t) + 1] = {};
  DWORD bytes = kValueBufferBytes;
  DWORD type = 0;
  if (RegQueryValueExW(key.get(), std::wstring(valueName).c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(buffer), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::wstring text(buffer, bytes / sizeof(wchar_t));
  // Without its terminating zero (and any the writer left after it).
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

bool setregvalue(HKEY root, std::wstring_view keyPath, std::wstring_view valueName, std::wstring_view text) {
  if (!ValidKeyPath(keyPath)) return false;
  RegKey key;
  if (RegCreateKeyExW(root, std::wstring(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr,
                      key.put(), nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::wstring value(text);
  const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), std::wstring(valueName).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

void deleteregkey(HKEY root, std::wstring_view keyPath) {
  if (!ValidKeyPath(keyPath) || keyPath.empty()) return;
  RegDeleteTreeW(root, std::wstring(keyPath).c_str());
}

}  // namespace quenby::locker
