/*
 * Saves, changes and restores registry values named by a full path, reporting failures as
 * SystemError where the caller can act on them. A caller can take a StoredValue with
 * ReadStoredValue before a change and hand it to PutBackStoredValue to undo it, since type and
 * bytes are carried unconverted. Text writes choose their string type from what is already stored
 * and from the new text.
 */
#include "desktop/win/registry_values.h"

#include "desktop/core/registry_path.h"
#include "desktop/win/root_key.h"
#include "platform/win/handles.h"
#include "platform/win/registry.h"

namespace quenby::desktop {
namespace {

SystemError Open(const std::wstring& path, REGSAM rights, RegKey& key) {
  const auto split = SplitRegistryPath(path);
  if (!split) return SystemError::Of(ERROR_BAD_PATHNAME);
  return OpenRegistryKey(RootKeyHandle(split->root), split->keyPath, rights, key);
}

// A name between two percent signs with at least one character.
bool NamesAVariable(const std::wstring& text) {
  // Only the first two percent signs count: "%A%" passes, while "%%" has nothing between them and
  // fails.
  const auto open = text.find(L'%');
  if (open == std::wstring::npos) return false;
  const auto close = text.find(L'%', open + 1);
  return close != std::wstring::npos && close > open + 1;
}

}  // namespace

bool RegistryKeyExists(const std::wstring& path) {
  RegKey key;
  return Open(path, KEY_QUERY_VALUE, key).Ok();
}

SystemError CreateKey(const std::wstring& path) {
  const auto split = SplitRegistryPath(path);
  if (!split) return SystemError::Of(ERROR_BAD_PATHNAME);
  RegKey key;
  return CreateRegistryKey(RootKeyHandle(split->root), split->keyPath, KEY_QUERY_VALUE, key);
}

// A missing key, a missing value and a failed read all come back as a value that does not exist.
StoredValue ReadStoredValue(const std::wstring& path, const std::wstring& valueName) {
  RegKey key;
  if (!Open(path, KEY_QUERY_VALUE, key).Ok()) return {};
  RegistryData data = ReadRegistryData(key.get(), valueName);
  if (!data.error.Ok()) return {};
  return {true, data.type, std::move(data.bytes)};
}

SystemError PutBackStoredValue(const std::wstring& path, const std::wstring& valueName, const StoredValue& value) {
  RegKey key;
  if (const SystemError opened = Open(path, KEY_QUERY_VALUE | KEY_SET_VALUE, key); !opened.Ok()) return opened;
  // The value was absent when it was saved, so restoring means deleting; finding it already gone
  // counts as success.
  if (!value.exists) {
    const SystemError deleted = DeleteRegistryValue(key.get(), valueName);
    return deleted.code == ERROR_FILE_NOT_FOUND ? SystemError{} : deleted;
  }
  return WriteRegistryData(key.get(), valueName, value.type, value.bytes.data(), static_cast<DWORD>(value.bytes.size()));
}

// An expandable value stays expandable even when the new text names no variable.
DWORD TextTypeFor(const StoredValue& existing, const std::wstring& text) {
  if (existing.exists && existing.type == REG_EXPAND_SZ) return REG_EXPAND_SZ;
  return NamesAVariable(text) ? REG_EXPAND_SZ : REG_SZ;
}

SystemError WriteTextKeepingType(const std::wstring& path, const std::wstring& valueName, const std::wstring& text) {
  // Read before the key is opened for writing, because the old type is lost once the value is
  // overwritten.
  const DWORD type = TextTypeFor(ReadStoredValue(path, valueName), text);
  RegKey key;
  if (const SystemError opened = Open(path, KEY_SET_VALUE, key); !opened.Ok()) return opened;
  return WriteRegistryData(key.get(), valueName, type, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void DeleteKeyIfEmpty(const std::wstring& path) {
  RegKey key;
  if (!Open(path, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, key).Ok()) return;
  if (!RegistryValueNames(key.get()).empty() || !RegistrySubkeyNames(key.get()).empty()) return;
  // Closed before the delete, since Windows removes a deleted key only when its last handle is
  // closed.
  key.reset();
  const auto split = SplitRegistryPath(path);
  // An empty key path would mean the root itself, which is left alone.
  if (split && !split->keyPath.empty()) DeleteRegistryKey(RootKeyHandle(split->root), split->keyPath);
}

}  // namespace quenby::desktop
