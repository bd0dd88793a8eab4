#pragma once
// Registry values copied and put back with their type and bytes exactly, and
// texts written in the type the value already has, for keys named by a full
// path ("HKEY_CURRENT_USER\Software\..."). Unlike registry_text.h these report
// what failed.
//
//   const StoredValue before = ReadStoredValue(MachineKey(row), ValueName(row));
//   ... later ...
//   PutBackStoredValue(MachineKey(row), ValueName(row), before);
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win/system_message.h"

namespace quenby::desktop {

struct StoredValue {
  bool exists = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};

bool RegistryKeyExists(const std::wstring& path);
// Creates the key and any missing keys above it.
SystemError CreateKey(const std::wstring& path);
StoredValue ReadStoredValue(const std::wstring& path, const std::wstring& valueName);
// Writes the copy back into an existing key; a copy of a missing value deletes the value.
SystemError PutBackStoredValue(const std::wstring& path, const std::wstring& valueName, const StoredValue& value);
// REG_EXPAND_SZ when the value there is REG_EXPAND_SZ or the text names an
// environment variable ("%SystemRoot%\..."), REG_SZ otherwise: an expandable
// value stays expandable, and a variable is never stored where nobody expands it.
DWORD TextTypeFor(const StoredValue& existing, const std::wstring& text);
// Writes the text in that type into an existing key.
SystemError WriteTextKeepingType(const std::wstring& path, const std::wstring& valueName, const std::wstring& text);
// Deletes the key when it holds no values and no subkeys.
void DeleteKeyIfEmpty(const std::wstring& path);

}  // namespace quenby::desktop
