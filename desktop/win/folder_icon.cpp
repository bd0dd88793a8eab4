#include "desktop/win/folder_icon.h"

#include <windows.h>

#include <cwctype>
#include <optional>
#include <variant>

#include "desktop/core/folder_and_drive_rules.h"
#include "desktop/core/folder_text.h"
#include "desktop/win/ini_file.h"
#include "desktop/win/shell_change.h"
#include "platform/win/protected_folders.h"
#include "platform/win/system_message.h"

namespace quenby::desktop {
namespace {

// The attributes a folder keeps for the user and SetFileAttributes takes back.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

struct Folder {
  std::wstring path;  // resolved, full
  // As read, before this tool sets anything; masked with kKeptAttributes before it is recorded or
  // written. A read-only folder reads as 0x11, and the mask drops the directory bit 0x10 and
  // leaves 0x1.
  DWORD attributes = 0;
};

// The refused flag separates the two: FolderIconWindow::RestoreIcon stops after a refusal but
// refreshes its preview and buttons after a failure.
FolderIconOutcome Refused(std::wstring message) { return {false, true, std::move(message)}; }
FolderIconOutcome Failed(std::wstring_view action, std::wstring_view path, const SystemError& error) {
  return {false, false, FailedStepMessage(action, path, error.text)};
}

// The folder the text names, resolved as the system resolves it, or why it may not be changed.
std::variant<Folder, FolderIconOutcome> ResolveFolder(const std::wstring& typed) {
  if (const auto refusal = FolderRestoreRefusal(typed)) return Refused(*refusal);
  const std::wstring path = NormalisedFullPath(CleanFolderText(typed));
  if (path.empty()) return Refused(FailedStepMessage(L"find the folder", typed, SystemErrorText(ERROR_BAD_PATHNAME)));
  // Judged on the resolved path, since the typed text may name the same folder in another form.
  if (const auto refusal = FolderPathRefusal(path, ProtectedFolderOf(FoldedPath(path), CurrentSystemFolders()))) {
    return Refused(*refusal);
  }
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return Refused(FailedStepMessage(L"find the folder", path, SystemError::Last().text));
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return Refused(FailedStepMessage(L"use", path, SystemErrorText(ERROR_DIRECTORY)));
  }
  return Folder{path, attributes};
}

}  // namespace

FolderIconOutcome ApplyFolderIcon(const std::wstring& folderText, const FolderIconKeys& keys) {
  if (const auto refusal = FolderApplyRefusal(folderText, keys.iconFile)) return Refused(*refusal);
  const auto resolved = ResolveFolder(folderText);
  if (const auto* refusal = std::get_if<FolderIconOutcome>(&resolved)) return *refusal;
  // Refers into resolved, which must live as long as folder is used.
  const Folder& folder = std::get<Folder>(resolved);
  const std::wstring iniPath = DesktopIniPath(folder.path);

  IniFile ini = ReadIniFile(iniPath, IniEncoding::Utf16);
  if (!ini.error.Ok()) return Failed(L"read", iniPath, ini.error);
  IniDocument document = IniDocument::Parse(ini.text);
  // An ini value ends with its line, hence OneLine: the tip comes from a multi-line box. The
  // attributes passed along are those from before the system attribute is added below.
  ApplyFolderIconKeys(document, {OneLine(keys.iconFile), OneLine(keys.indexText), OneLine(keys.tip)},
                      {folder.attributes & kKeptAttributes, ini.existed});
  ini.text = document.Text();
  // Checked before the write, so this can still be a refusal with nothing touched.
  if (!Fits(ini.text, ini.encoding)) return Refused(NotInCodePageMessage(iniPath));
  // The file goes first: if it cannot be written, the folder's attributes are still as they were.
  if (const SystemError written = WriteIniFile(iniPath, ini); !written.Ok()) return Failed(L"write", iniPath, written);
  if (!SetFileAttributesW(folder.path.c_str(), (folder.attributes & kKeptAttributes) | kSystemAttribute)) {
    return Failed(L"mark as a system folder", folder.path, SystemError::Last());
  }
  NotifyFolderIconChanged(folder.path);
  return {true, false, FolderIconChangedMessage(folder.path)};
}

std::optional<wchar_t> DriveRootNamed(const std::wstring& folderText) {
  const std::wstring path = NormalisedFullPath(CleanFolderText(folderText));
  if (path.size() != 3 || path[1] != L':' || path[2] != L'\\') return std::nullopt;
  const wchar_t letter = static_cast<wchar_t>(std::towupper(path[0]));
  if (letter < L'A' || letter > L'Z') return std::nullopt;
  return letter;
}

FolderIconOutcome RestoreFolderIcon(const std::wstring& folderText) {
  const auto resolved = ResolveFolder(folderText);
  if (const auto* refusal = std::get_if<FolderIconOutcome>(&resolved)) return *refusal;
  const Folder& folder = std::get<Folder>(resolved);
  const std::wstring iniPath = DesktopIniPath(folder.path);

  IniFile ini = ReadIniFile(iniPath, IniEncoding::Utf16);
  if (!ini.error.Ok()) return Failed(L"read", iniPath, ini.error);
  // Without a desktop.ini there is nothing to undo, and the restore still reports success.
  if (ini.existed) {
    IniDocument document = IniDocument::Parse(ini.text);
    // Edits the document in place; the result says whether the file should go and which attributes
    // were recorded, if there are some.
    const FolderIconRestore restore = RestoreFolderIconKeys(document);
    if (restore.deleteFile) {
      if (!DeleteFileW(iniPath.c_str())) return Failed(L"delete", iniPath, SystemError::Last());
    } else if (document.Text() != ini.text) {
      ini.text = document.Text();
      if (const SystemError written = WriteIniFile(iniPath, ini); !written.Ok()) {
        return Failed(L"write", iniPath, written);
      }
    }
    // Without a record, the system attribute goes only with the file it was for.
    std::optional<DWORD> attributes = restore.attributes;
    // A folder read as 0x14 (directory and system) gives 0x4 after the mask and 0 without the
    // system bit; the call below then passes FILE_ATTRIBUTE_NORMAL, the value for no other
    // attributes. With no record and the file kept, the attributes are left alone.
    if (!attributes && restore.deleteFile) attributes = folder.attributes & kKeptAttributes & ~kSystemAttribute;
    if (attributes && !SetFileAttributesW(folder.path.c_str(), *attributes ? *attributes : FILE_ATTRIBUTE_NORMAL)) {
      return Failed(L"set the attributes of", folder.path, SystemError::Last());
    }
  }
  NotifyFolderIconChanged(folder.path);
  return {true, false, FolderIconRestoredMessage(folder.path)};
}

}  // namespace quenby::desktop
