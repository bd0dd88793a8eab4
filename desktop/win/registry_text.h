#pragma once
// Text operations on registry keys named by a full path such as
// "HKEY_CLASSES_ROOT\CLSID\{...}\DefaultIcon". They report no errors: a read
// that fails gives "No description", a write that fails does nothing. Every
// key they open is closed before they return.
//
//   std::wstring icon = ReadRegistryText(MachineKey(row), ValueName(row));
#include <string>

namespace quenby::desktop {

extern const wchar_t kNoDescription[];

// The value as text, leading spaces removed; "No description" when the key or
// value cannot be read or the value holds more than 254 characters; an empty
// text for a path that names no root.
std::wstring ReadRegistryText(const std::wstring& path, const std::wstring& valueName);
// Creates the key and any missing keys above it.
void CreateRegistryKey(const std::wstring& path);
// Stores the text as REG_SZ in a key that exists already.
void WriteRegistryText(const std::wstring& path, const std::wstring& valueName, const std::wstring& text);
// The Windows folder, ending in a backslash.
std::wstring WindowsFolder();

}  // namespace quenby::desktop
