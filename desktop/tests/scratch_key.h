#pragma once
// A registry key for one test that is deleted with everything below it when the
// owner goes: HKEY_CURRENT_USER\Software\QuenbyTests\<name>.
#include <windows.h>

#include <string>

namespace quenby::desktop::testing {

class ScratchKey {
 public:
  explicit ScratchKey(const std::wstring& name) : subKey_(L"Software\\QuenbyTests\\" + name) {
    RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str());
  }
  ~ScratchKey() { RegDeleteTreeW(HKEY_CURRENT_USER, subKey_.c_str()); }
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  // Below HKEY_CURRENT_USER, as the registry object takes it.
  const std::wstring& SubKey() const { return subKey_; }
  // As a full registry path, as the text operations take it.
  std::wstring Path() const { return L"HKEY_CURRENT_USER\\" + subKey_; }

 private:
  std::wstring subKey_;
};

// Stores raw data under HKEY_CURRENT_USER\<subKey>, creating the key.
void StoreRaw(const std::wstring& subKey, const std::wstring& valueName, DWORD type, const void* data, DWORD size);
void StoreText(const std::wstring& subKey, const std::wstring& valueName, const std::wstring& text,
               DWORD type = REG_SZ);
// The stored type of a value, or REG_NONE when it cannot be read.
DWORD StoredType(HKEY root, const std::wstring& subKey, const std::wstring& valueName);
bool KeyExistsBelow(HKEY root, const std::wstring& subKey);
// The handle the next opened key gets: the system hands out the lowest free
// slot, so it stays the same across operations that close every key they open.
HANDLE NextKeyHandle();
bool ValueExists(HKEY root, const std::wstring& subKey, const std::wstring& valueName);

}  // namespace quenby::desktop::testing
