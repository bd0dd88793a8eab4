#include "locker/win/registry.h"

#include "locker/core/install_layout.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

// A key path that begins or ends with a backslash, or holds two in a row,
// would name another key than the one meant (or a root).
SystemError CheckKeyPath(std::wstring_view keyPath) {
  if (isvalidkeypath(Narrow(keyPath))) return {};
  return SystemError::Of(ERROR_BAD_PATHNAME);
}

}  // namespace

// Reading asks for read rights only, so that a user without rights to the
// machine's keys can still read them.
std::optional<std::wstring> ReadRegistryValue(HKEY root, std::wstring_view keyPath, std::wstring_view valueName) {
  RegKey key;
  if (!CheckKeyPath(keyPath).Ok() || !OpenRegistryKey(root, keyPath, KEY_QUERY_VALUE, key).Ok()) return std::nullopt;
  RegistryText value = ReadRegistryText(key.get(), valueName);
  if (!value.error.Ok()) return std::nullopt;
  return std::move(value.text);
}

// Writing asks for the right to set values and no more.
SystemError WriteRegistryValue(HKEY root, std::wstring_view keyPath, std::wstring_view valueName, std::wstring_view text) {
  if (SystemError error = CheckKeyPath(keyPath); !error.Ok()) return error;
  RegKey key;
  if (SystemError error = CreateRegistryKey(root, keyPath, KEY_SET_VALUE, key); !error.Ok()) return error;
  return WriteRegistryText(key.get(), valueName, text);
}

SystemError DeleteRegistryKeyTree(HKEY root, std::wstring_view keyPath) {
  if (SystemError error = CheckKeyPath(keyPath); !error.Ok()) return error;
  return DeleteRegistryTree(root, keyPath);
}

}  // namespace quenby::locker
