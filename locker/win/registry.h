#pragma once
// The locker's registry routines: whole key paths below a root, text values.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/registry.h"

namespace quenby::locker {

// The value's text, or nothing when the key path is invalid or any step
// fails: no caller reports a failed read, each goes on with an empty text.
std::optional<std::wstring> ReadRegistryValue(HKEY root, std::wstring_view keyPath, std::wstring_view valueName);
// Creates the key when missing and writes a REG_SZ; an empty name writes the default value.
SystemError WriteRegistryValue(HKEY root, std::wstring_view keyPath, std::wstring_view valueName, std::wstring_view text);
// The key and everything beneath it.
SystemError DeleteRegistryKeyTree(HKEY root, std::wstring_view keyPath);

}  // namespace quenby::locker
