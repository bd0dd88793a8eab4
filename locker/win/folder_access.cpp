#include "locker/win/folder_access.h"

#include <shlobj.h>
#include <knownfolders.h>

#include "locker/core/install_layout.h"
#include "locker/win/places.h"
#include "platform/win/prompts.h"
#include "platform/win/registry.h"
#include "platform/win/shell_actions.h"
#include "platform/win/text.h"

namespace quenby::locker {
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
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) result = path;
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
    if (!OpenRegistryKey(list.get(), sid, KEY_QUERY_VALUE, profile).Ok()) continue;
    const RegistryText image = ReadRegistryText(profile.get(), L"ProfileImagePath");
    if (image.error.Ok() && !image.text.empty()) folders.push_back(FoldedPath(image.text));
  }
}

struct PathFacts {
  bool isDirectory = false;
  bool isReparsePoint = false;
};

PathFacts FactsOf(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  return {(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_DEVICE) == 0 &&
              (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0,
          (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0};
}

}  // namespace

std::wstring NormalisedFullPath(const std::wstring& raw) {
  if (raw.empty()) return {};
  const DWORD needed = GetFullPathNameW(raw.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(raw.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  // Without the long-path prefix, so the rules see the ordinary form.
  if (full.starts_with(L"\\\\?\\UNC\\")) {
    full = L"\\\\" + full.substr(8);
  } else if (full.starts_with(L"\\\\?\\")) {
    full = full.substr(4);
  }
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  return full;
}

std::string FoldedPath(const std::wstring& path) {
  std::wstring folded = NormalisedFullPath(path);
  if (folded.empty()) folded = path;
  if (!folded.empty()) CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
  return Narrow(folded);
}

SpecialFolders CurrentSpecialFolders() {
  SpecialFolders special;
  wchar_t windows[MAX_PATH + 1] = L"";
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  if (length > 0 && length <= MAX_PATH) special.windowsFolder = FoldedPath(windows);
  for (const KNOWNFOLDERID* id : kKnownFolders) {
    const std::wstring folder = KnownFolder(*id);
    if (!folder.empty()) special.systemFolders.push_back(FoldedPath(folder));
  }
  AddProfileRoots(special.systemFolders);
  const InstallLayout layout = CurrentLayout();
  special.programFolders = {FoldedPath(Widen(layout.installFolder)), FoldedPath(RunningProgram().parent_path()),
                            FoldedPath(systemdir())};
  return special;
}

FolderRefusal CheckLock(const std::wstring& normalisedPath) {
  if (normalisedPath.empty()) return FolderRefusal::NotAFolder;
  const PathFacts facts = FactsOf(normalisedPath);
  return LockRefusal(FoldedPath(normalisedPath), facts.isDirectory, facts.isReparsePoint, CurrentSpecialFolders());
}

FolderRefusal CheckUnlock(const std::wstring& normalisedPath) {
  if (normalisedPath.empty()) return FolderRefusal::NotAFolder;
  const PathFacts facts = FactsOf(normalisedPath);
  // The suffix is checked in its exact letter case, so on the path as it is.
  return UnlockRefusal(Narrow(normalisedPath), facts.isDirectory, facts.isReparsePoint);
}

std::wstring PathForMessage(const std::wstring& path) { return Widen(WrapPath(Narrow(path), kMessagePathLine)); }

void ShowFolder(HWND owner, const std::wstring& folder) {
  const PathFacts facts = FactsOf(folder);
  ShellResult result = SystemError::Of(ERROR_DIRECTORY, L"It is not a folder.");
  if (facts.isDirectory && !facts.isReparsePoint) {
    wchar_t windows[MAX_PATH + 1] = L"";
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    const std::filesystem::path explorer = std::filesystem::path(std::wstring(windows, length)) / L"explorer.exe";
    // A folder's path cannot hold a double quote, so quoting keeps it one argument.
    result = Shell().StartProcess(explorer, L"\"" + folder + L"\"", {});
  }
  if (!result.Ok()) {
    ShowMessage(owner,
                L"The folder was unlocked but cannot be shown:\n" + PathForMessage(folder) + L"\n\n" + result.text,
                Widen(kAppTitle), PromptIcon::Warning);
  }
}

}  // namespace quenby::locker
