#include "locker/win/folder_access.h"

#include "locker/core/install_layout.h"
#include "locker/win/places.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "platform/win/text.h"

namespace quenby::locker {
namespace {

struct PathFacts {
  bool isDirectory = false;
  bool isReparsePoint = false;
};

PathFacts FactsOf(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without this test a missing path would pass for
  // a reparse point.
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  // A junction with attributes 0x410 gives isDirectory false and isReparsePoint true, so the two
  // are never both set.
  return {(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_DEVICE) == 0 &&
              (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0,
          (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0};
}

}  // namespace

SpecialFolders CurrentSpecialFolders() {
  SpecialFolders special;
  // Assigns the base part alone; programFolders is filled below.
  static_cast<SystemFolders&>(special) = CurrentSystemFolders();
  const InstallLayout layout = CurrentLayout();
  special.programFolders = {FoldedPath(Widen(layout.installFolder)), FoldedPath(RunningProgram().parent_path()),
                            FoldedPath(systemdir())};
  return special;
}

std::wstring LongFormOf(const std::wstring& path) {
  if (path.empty()) return path;
  const DWORD needed = GetLongPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return path;
  std::wstring longForm(needed, L'\0');
  const DWORD length = GetLongPathNameW(path.c_str(), longForm.data(), needed);
  if (length == 0 || length >= needed) return path;
  longForm.resize(length);
  return longForm;
}

FolderRefusal CheckLock(const std::wstring& normalisedPath) {
  if (normalisedPath.empty()) return FolderRefusal::NotAFolder;
  const PathFacts facts = FactsOf(normalisedPath);
  // The path is folded because the program folders it is compared with are folded too.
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
  // Stands as the failure unless the start below replaces it.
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
