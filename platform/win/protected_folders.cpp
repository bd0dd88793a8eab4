/*
 * Brings paths into one comparable form and collects the machine's own folders in that form. Each
 * folder CurrentSystemFolders gathers goes through FoldedPath, which resolves it with
 * NormalisedFullPath, upper-cases it and narrows it, so a path to be checked against them needs
 * the same treatment. The list is built anew on each call, may hold the same folder twice, and
 * leaves out a source that cannot be read.
 */
#include "platform/win/protected_folders.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include "platform/win/registry.h"
#include "platform/win/text.h"

namespace quenby {
namespace {

// The user's and the machine's folders that Windows and the profiles rely on.
const KNOWNFOLDERID* const kKnownFolders[] = {
    &FOLDERID_Profile,
    &FOLDERID_Desktop,
    &FOLDERID_Documents,
    &FOLDERID_Downloads,
    &FOLDERID_Pictures,
    &FOLDERID_Music,
    &FOLDERID_Videos,
    &FOLDERID_RoamingAppData,
    &FOLDERID_LocalAppData,
    &FOLDERID_LocalAppDataLow,
    &FOLDERID_Favorites,
    &FOLDERID_Links,
    &FOLDERID_Contacts,
    &FOLDERID_SavedGames,
    &FOLDERID_StartMenu,
    &FOLDERID_Programs,
    &FOLDERID_Startup,
    &FOLDERID_Templates,
    &FOLDERID_SendTo,
    &FOLDERID_Recent,
    &FOLDERID_Public,
    &FOLDERID_PublicDesktop,
    &FOLDERID_PublicDocuments,
    &FOLDERID_CommonStartMenu,
    &FOLDERID_CommonPrograms,
    &FOLDERID_ProgramFiles,
    &FOLDERID_ProgramFilesX86,
    &FOLDERID_ProgramFilesX64,
    &FOLDERID_ProgramFilesCommon,
    &FOLDERID_ProgramData,
    &FOLDERID_UserProfiles,
    &FOLDERID_System,
    &FOLDERID_SystemX86,
    &FOLDERID_Fonts,
    &FOLDERID_Windows,
};

std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR path = nullptr;
  std::wstring result;
  // KF_FLAG_DONT_VERIFY gives the path even when the folder does not exist at the moment.
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) result = path;
  // The buffer has to be freed whether or not the call succeeded; a null pointer is accepted.
  CoTaskMemFree(path);
  return result;
}

// Every profile of the machine, not only this user's.
void AddProfileRoots(std::vector<std::string>& folders) {
  RegKey list;
  if (!OpenRegistryKey(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList",
                       KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, list)
           .Ok()) {
    return;
  }
  const RegistryText directory = ReadRegistryText(list.get(), L"ProfilesDirectory");
  if (directory.error.Ok()) folders.push_back(FoldedPath(directory.text));
  for (const std::wstring& sid : RegistrySubkeyNames(list.get())) {
    RegKey profile;
    // One profile that cannot be opened is passed over, so the others are still listed.
    if (!OpenRegistryKey(list.get(), sid, KEY_QUERY_VALUE, profile).Ok()) continue;
    const RegistryText image = ReadRegistryText(profile.get(), L"ProfileImagePath");
    if (image.error.Ok() && !image.text.empty()) folders.push_back(FoldedPath(image.text));
  }
}

}  // namespace

std::wstring NormalisedFullPath(const std::wstring& raw) {
  if (raw.empty()) return {};
  // Without a buffer the call returns the size with the terminating zero, with one the length
  // without it: 8 and then 7 for C:\Temp. A second result of needed or more means the path grew in
  // between, and the buffer is not used.
  const DWORD needed = GetFullPathNameW(raw.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(raw.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  // Without the long-path prefix, so the rules see the ordinary form.
  if (full.starts_with(L"\\\\?\\UNC\\")) {
    // Eight characters of prefix give way to two backslashes: \\?\UNC\srv\data becomes \\srv\data.
    full = L"\\\\" + full.substr(8);
  } else if (full.starts_with(L"\\\\?\\")) {
    full = full.substr(4);
  }
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  return full;
}

std::string FoldedPath(const std::wstring& path) {
  std::wstring folded = NormalisedFullPath(path);
  // Text that cannot be resolved is folded as it stands, so it still takes part in comparisons.
  if (folded.empty()) folded = path;
  if (!folded.empty()) CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
  return Narrow(folded);
}

SystemFolders CurrentSystemFolders() {
  SystemFolders folders;
  wchar_t windows[MAX_PATH + 1] = L"";
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  // A length above MAX_PATH would be the size needed, not a path that was written.
  if (length > 0 && length <= MAX_PATH) folders.windowsFolder = FoldedPath(windows);
  for (const KNOWNFOLDERID* id : kKnownFolders) {
    const std::wstring folder = KnownFolder(*id);
    if (!folder.empty()) folders.systemFolders.push_back(FoldedPath(folder));
  }
  AddProfileRoots(folders.systemFolders);
  return folders;
}

}  // namespace quenby
