#pragma once
// The settings file config.ini, section MAINCFG. The file ships beside the
// program; settings are kept there while that folder can be written (a
// portable copy), else in the user's own file
// %APPDATA%\Quenby\Tessera\config.ini, and a key the user's file lacks is
// read from the shipped one. A file the program writes is kept as UTF-16, so
// that any folder name survives; the shipped ANSI file is read as it is.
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

// AddBackslash(program folder) + "config.ini": the shipped file.
std::filesystem::path ConfigFilePath();
// The file the settings are written to: the shipped one while the program
// folder can be written, else the user's own.
std::filesystem::path SettingsFilePath();
// %APPDATA%\Quenby\Tessera\config.ini (empty when the system names no such folder).
std::filesystem::path UserSettingsFilePath();

// At most 254 bytes of the value in the system's ANSI code page, as the
// 255-byte buffer of the profile function gives them.
std::wstring ReadConfigValue(const std::wstring& section, const std::wstring& key);
// A write that fails tells the user once in the program's life.
void WriteConfigValue(const std::wstring& value, const std::wstring& key);

// A web address setting, only when it is an http or https address: anything
// else could make the shell run a program instead of opening a page.
std::optional<std::wstring> ReadWebAddress(const std::wstring& key);

// Whether a file can be made in the folder: one is made and removed again.
bool CanCreateFilesIn(const std::filesystem::path& folder);

// Tests: what decides whether the program folder can be written (nullptr:
// CanCreateFilesIn), since a test cannot make a folder refuse its writes
// under Wine; also forgets the decision taken and that a failure was told.
using FolderWritableCheck = bool (*)(const std::filesystem::path& folder);
FolderWritableCheck SetFolderWritableCheck(FolderWritableCheck check);

}  // namespace quenby
