#pragma once
// The settings file config.ini in the program folder, section MAINCFG.
//
//   std::wstring version = ReadConfigValue(L"MAINCFG", L"version");   // "ERROR" when missing
//   WriteConfigValue(folder, L"openpath");                           // always into MAINCFG
#include <filesystem>
#include <optional>
#include <string>

namespace quenby {

inline constexpr wchar_t kConfigSection[] = L"MAINCFG";
// The text a missing key, section or file reads as.
inline constexpr wchar_t kConfigMissing[] = L"ERROR";

// Keys of the web addresses; the shipped config.ini holds their values.
inline constexpr wchar_t kUpdatePageKey[] = L"updatepage";
inline constexpr wchar_t kIconResourcePageKey[] = L"iconpage";
inline constexpr wchar_t kWebSiteKey[] = L"website";

// AddBackslash(program folder) + "config.ini".
std::filesystem::path ConfigFilePath();

// At most 254 bytes of the value in the system's ANSI code page, as the
// 255-byte buffer of the profile function gives them.
std::wstring ReadConfigValue(const std::wstring& section, const std::wstring& key);
void WriteConfigValue(const std::wstring& value, const std::wstring& key);

// A web address setting, only when it is an http or https address: anything
// else could make the shell run a program instead of opening a page.
std::optional<std::wstring> ReadWebAddress(const std::wstring& key);

}  // namespace quenby
