/*
 * Writes and inspects registry data through the Windows calls themselves, so that tests can
 * prepare and check values without the code they test. The two store helpers work below
 * HKEY_CURRENT_USER and ignore errors; the queries turn a failed call into REG_NONE or false.
 */
#include "desktop/tests/scratch_key.h"

#include "platform/win/handles.h"

namespace quenby::desktop::testing {

void StoreRaw(const std::wstring& subKey, const std::wstring& valueName, DWORD type, const void* data, DWORD size) {
  RegKey key;
  RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.put(), nullptr);
  RegSetValueExW(key.get(), valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size);
}

void StoreText(const std::wstring& subKey, const std::wstring& valueName, const std::wstring& text, DWORD type) {
  // The size is in bytes and includes the final null: "abc" takes (3 + 1) * 2 = 8.
  StoreRaw(subKey, valueName, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

DWORD StoredType(HKEY root, const std::wstring& subKey, const std::wstring& valueName) {
  DWORD type = REG_NONE;
  // Without RRF_NOEXPAND an expandable text would be expanded and reported as REG_SZ.
  if (RegGetValueW(root, subKey.c_str(), valueName.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, nullptr) !=
      ERROR_SUCCESS) {
    return REG_NONE;
  }
  return type;
}

bool KeyExistsBelow(HKEY root, const std::wstring& subKey) {
  RegKey key;
  return RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS;
}

HANDLE NextKeyHandle() {
  RegKey key;
  RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.put());
  // The number is for comparing: its key is closed on return.
  return key.get();
}

bool ValueExists(HKEY root, const std::wstring& subKey, const std::wstring& valueName) {
  return RegGetValueW(root, subKey.c_str(), valueName.c_str(), RRF_RT_ANY | RRF_NOEXPAND, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

}  // namespace quenby::desktop::testing
