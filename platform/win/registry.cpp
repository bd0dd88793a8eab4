/*
 * Wraps the Win32 registry calls so that their status comes back as a SystemError, either returned
 * or beside the value that was read. Opening or creating fills the caller's RegKey, whose raw
 * handle the reading, writing and listing functions then borrow without closing it. Names and
 * paths arrive as views and are copied into strings, because the API needs a terminating zero that
 * a view does not promise. The listing functions return names alone, so a failure there shows as
 * an empty or shorter list.
 */
#include "platform/win/registry.h"

namespace quenby {
namespace {

SystemError Result(LSTATUS status) {
  if (status == ERROR_SUCCESS) return {};
  return SystemError::Of(static_cast<DWORD>(status));
}

// Names are read into a buffer of the longest name the key reports, plus its zero.
template <typename Enumerate>
std::vector<std::wstring> Names(HKEY key, bool subkeys, Enumerate enumerate) {
  // Count and longest name are asked for once, for subkeys or values as the flag says, and then
  // size both the loop and the buffer.
  DWORD count = 0;
  DWORD longest = 0;
  const LSTATUS info = subkeys ? RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr)
                               : RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                                  &longest, nullptr, nullptr, nullptr);
  std::vector<std::wstring> names;
  if (info != ERROR_SUCCESS) return names;
  std::wstring buffer(longest + 1, L'\0');
  for (DWORD index = 0; index < count; ++index) {
    // Set again each round, because the call overwrites it with the length of the name just read:
    // after a name of 3 characters the next would have room for only 3.
    DWORD length = static_cast<DWORD>(buffer.size());
    // A key changed meanwhile may hold fewer names, or longer ones: stop or skip.
    const LSTATUS status = enumerate(index, buffer.data(), &length);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status == ERROR_SUCCESS) names.emplace_back(buffer.data(), length);
  }
  return names;
}

}  // namespace

SystemError OpenRegistryKey(HKEY root, std::wstring_view path, REGSAM rights, RegKey& key) {
  return Result(RegOpenKeyExW(root, std::wstring(path).c_str(), 0, rights, key.put()));
}

SystemError CreateRegistryKey(HKEY root, std::wstring_view path, REGSAM rights, RegKey& key) {
  // The null at the end drops the answer whether the key was created or already existed; callers
  // see success in both cases.
  return Result(RegCreateKeyExW(root, std::wstring(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights, nullptr,
                                key.put(), nullptr));
}

RegistryText ReadRegistryText(HKEY key, std::wstring_view valueName) {
  RegistryText result;
  const std::wstring name(valueName);
  // The value may grow between asking for its size and reading it: ask again.
  for (;;) {
    DWORD type = 0;
    DWORD bytes = 0;
    // Without a buffer the call yields just the type and the size in bytes, so a value of another
    // type is refused before anything is allocated.
    LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &bytes);
    if (status == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) status = ERROR_UNSUPPORTED_TYPE;
    if (status != ERROR_SUCCESS) {
      result.error = Result(status);
      return result;
    }
    // Sizes are in bytes, the buffer in characters: 10 bytes give 5 + 1 = 6 characters, and 12
    // bytes are offered to the second call. The spare one also covers an odd byte count.
    std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    status = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    if (status == ERROR_MORE_DATA) continue;
    // The type is checked again, since the value may have been replaced between the two calls.
    if (status == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) status = ERROR_UNSUPPORTED_TYPE;
    if (status != ERROR_SUCCESS) {
      result.error = Result(status);
      return result;
    }
    // The size is now what was really read: "abc" stored with its zero is 8 bytes, so 4
    // characters, which the loop below trims to 3.
    buffer.resize(bytes / sizeof(wchar_t));
    // Without the terminating zero, and any the writer left after it.
    while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
    result.text = std::move(buffer);
    return result;
  }
}

RegistryNumber ReadRegistryNumber(HKEY key, std::wstring_view valueName) {
  RegistryNumber result;
  DWORD type = 0;
  DWORD bytes = sizeof(result.number);
  LSTATUS status = RegQueryValueExW(key, std::wstring(valueName).c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(&result.number), &bytes);
  // Only four bytes are offered, so a longer value reports ERROR_MORE_DATA. Here that means a
  // wrong type, just like four bytes that are not a REG_DWORD, or a REG_DWORD of another size.
  if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && (type != REG_DWORD || bytes != sizeof(DWORD)))) {
    status = ERROR_UNSUPPORTED_TYPE;
  }
  if (status != ERROR_SUCCESS) {
    // A value of another type may already have been written into the number, so it is cleared
    // before the error goes back.
    result.number = 0;
    result.error = Result(status);
  }
  return result;
}

SystemError WriteRegistryText(HKEY key, std::wstring_view valueName, std::wstring_view text) {
  const std::wstring value(text);
  // The stored size includes the terminating zero: "abc" takes (3 + 1) * 2 = 8 bytes.
  const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return Result(RegSetValueExW(key, std::wstring(valueName).c_str(), 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(value.c_str()), bytes));
}

SystemError WriteRegistryNumber(HKEY key, std::wstring_view valueName, DWORD number) {
  return Result(RegSetValueExW(key, std::wstring(valueName).c_str(), 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&number), sizeof(number)));
}

RegistryData ReadRegistryData(HKEY key, std::wstring_view valueName) {
  RegistryData result;
  const std::wstring name(valueName);
  // The value may grow between asking for its size and reading it: ask again.
  for (;;) {
    DWORD bytes = 0;
    LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &result.type, nullptr, &bytes);
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) {
      result.error = Result(status);
      return result;
    }
    result.bytes.resize(bytes);
    status = RegQueryValueExW(key, name.c_str(), nullptr, &result.type, result.bytes.data(), &bytes);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) {
      // The vector was already sized for the read, so it is emptied lest its filler pass for data.
      result.bytes.clear();
      result.error = Result(status);
      return result;
    }
    // The value may have shrunk since its size was asked for; keep only the bytes read.
    result.bytes.resize(bytes);
    return result;
  }
}

SystemError WriteRegistryData(HKEY key, std::wstring_view valueName, DWORD type, const BYTE* data, DWORD size) {
  return Result(RegSetValueExW(key, std::wstring(valueName).c_str(), 0, type, data, size));
}

SystemError DeleteRegistryValue(HKEY key, std::wstring_view valueName) {
  return Result(RegDeleteValueW(key, std::wstring(valueName).c_str()));
}

SystemError DeleteRegistryKey(HKEY root, std::wstring_view path) {
  return Result(RegDeleteKeyW(root, std::wstring(path).c_str()));
}

SystemError DeleteRegistryTree(HKEY root, std::wstring_view path) {
  // Without a path the deletion would be aimed at root itself, so it is refused before the call is
  // made.
  if (path.empty()) return SystemError::Of(ERROR_INVALID_PARAMETER);
  return Result(RegDeleteTreeW(root, std::wstring(path).c_str()));
}

std::vector<std::wstring> RegistrySubkeyNames(HKEY key) {
  // The flag and the function called here must agree, or Names would size its loop and buffer from
  // the values instead of the subkeys.
  return Names(key, true, [key](DWORD index, wchar_t* name, DWORD* length) {
    return RegEnumKeyExW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

std::vector<std::wstring> RegistryValueNames(HKEY key) {
  // Only names are asked for, not types or data; a default value that is set appears as an empty
  // name.
  return Names(key, false, [key](DWORD index, wchar_t* name, DWORD* length) {
    return RegEnumValueW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

}  // namespace quenby
