#pragma once
// Registry access over the RegKey owner (handles.h): each key is opened for
// the rights the caller needs and no more, and closed on every path.
//
//   RegKey key;
//   if (OpenRegistryKey(HKEY_CURRENT_USER, L"Software\\Quenby", KEY_QUERY_VALUE, key).Ok()) {
//     const RegistryText version = ReadRegistryText(key.get(), L"Version");
//   }
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/system_message.h"

namespace quenby {

SystemError OpenRegistryKey(HKEY root, std::wstring_view path, REGSAM rights, RegKey& key);
// Opens the key, creating it and its missing parents (non-volatile).
SystemError CreateRegistryKey(HKEY root, std::wstring_view path, REGSAM rights, RegKey& key);

struct RegistryText {
  std::wstring text;  // REG_SZ or REG_EXPAND_SZ, not expanded, without its terminating zeros
  SystemError error;  // ERROR_UNSUPPORTED_TYPE for a value of another type
};
struct RegistryNumber {
  DWORD number = 0;  // REG_DWORD
  SystemError error;
};
struct RegistryData {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;  // exactly as stored
  SystemError error;
};

// An empty value name reads or writes the key's default value.
RegistryText ReadRegistryText(HKEY key, std::wstring_view valueName);
RegistryNumber ReadRegistryNumber(HKEY key, std::wstring_view valueName);
SystemError WriteRegistryText(HKEY key, std::wstring_view valueName, std::wstring_view text);
SystemError WriteRegistryNumber(HKEY key, std::wstring_view valueName, DWORD number);
// A value of any type, as raw bytes.
RegistryData ReadRegistryData(HKEY key, std::wstring_view valueName);
SystemError WriteRegistryData(HKEY key, std::wstring_view valueName, DWORD type, const BYTE* data, DWORD size);
SystemError DeleteRegistryValue(HKEY key, std::wstring_view valueName);

// The key and everything beneath it. The path must not be empty: a root is never deleted.
SystemError DeleteRegistryTree(HKEY root, std::wstring_view path);
// The key alone: a key that still has subkeys is refused.
SystemError DeleteRegistryKey(HKEY root, std::wstring_view path);

// Names of the direct subkeys and of the values of a key opened with
// KEY_ENUMERATE_SUB_KEYS or KEY_QUERY_VALUE; empty when the key cannot be read.
std::vector<std::wstring> RegistrySubkeyNames(HKEY key);
std::vector<std::wstring> RegistryValueNames(HKEY key);

}  // namespace quenby
