#include "platform/win/config.h"

#include <windows.h>

#include <vector>

#include "platform/win/program_folder.h"
#include "platform/win/text.h"
#include "platform/core/add_backslash.h"

namespace quenby {
namespace {

constexpr size_t kValueBuffer = 255;  // bytes, with the terminating zero

// Cuts a value to what a 255-byte ANSI buffer holds, never in the middle of a
// double-byte character.
std::wstring CutToAnsiBuffer(const std::wstring& value) {
  std::string ansi = WideToAnsi(value);
  if (ansi.size() < kValueBuffer) return value;
  size_t end = 0;
  while (end < ansi.size()) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(ansi[end])) ? 2 : 1;
    if (end + step > kValueBuffer - 1) break;
    end += step;
  }
  ansi.resize(end);
  return AnsiToWide(ansi);
}

}  // namespace

std::filesystem::path ConfigFilePath() { return AddBackslash(ProgramFolder().wstring()) + L"config.ini"; }

std::wstring ReadConfigValue(const std::wstring& section, const std::wstring& key) {
  // The wide profile function reads the ANSI file and copes with any program
  // folder name; the byte limit is applied afterwards.
  std::vector<wchar_t> buffer(32768, L'\0');
  const std::wstring path = ConfigFilePath().wstring();
  const DWORD length = GetPrivateProfileStringW(section.c_str(), key.c_str(), kConfigMissing, buffer.data(),
                                                static_cast<DWORD>(buffer.size()), path.c_str());
  return CutToAnsiBuffer(std::wstring(buffer.data(), length));
}

void WriteConfigValue(const std::wstring& value, const std::wstring& key) {
  const std::wstring path = ConfigFilePath().wstring();
  WritePrivateProfileStringW(kConfigSection, key.c_str(), value.c_str(), path.c_str());
}

std::optional<std::wstring> ReadWebAddress(const std::wstring& key) {
  std::wstring address = ReadConfigValue(kConfigSection, key);
  auto startsWith = [&address](const wchar_t* prefix) {
    return CompareStringOrdinal(address.c_str(), static_cast<int>(wcslen(prefix)), prefix, -1, TRUE) == CSTR_EQUAL;
  };
  if (address.size() > 8 && (startsWith(L"https://") || startsWith(L"http://"))) return address;
  return std::nullopt;
}

}  // namespace quenby
