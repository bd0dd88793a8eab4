#include "dialogs/win/folder_browser.h"

#include <filesystem>
#include <vector>

#include "dialogs/win/browse_callback.h"
#include "dialogs/core/dialog_errors.h"
#include "platform/core/error.h"
#include "platform/win/centre_on_owner.h"
#include "platform/win/handles.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"

namespace quenby::dialogs {
namespace {

using namespace dialogs;

static_assert(kBifReturnOnlyFsDirs == BIF_RETURNONLYFSDIRS && kBifStatusText == BIF_STATUSTEXT &&
              kBifReturnFsAncestors == BIF_RETURNFSANCESTORS && kBifEditBox == BIF_EDITBOX &&
              kBifValidate == BIF_VALIDATE && kBifNewDialogStyle == BIF_NEWDIALOGSTYLE);

[[noreturn]] void ThrowPathRejected(DWORD code) {
  // Wine fails some names without setting a code; "completed successfully"
  // would be a false message.
  if (code == ERROR_SUCCESS) code = ERROR_INVALID_NAME;
  throw ObjectError(BrowsePathErrorNumber(code), Narrow(SystemMessage(code)), ErrorSource(kBrowseClassName));
}

// The full form of a path, however long it turns out to be.
std::wstring FullPath(const std::wstring& path) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (length == 0) ThrowPathRejected(GetLastError());
    // On success the length leaves out the terminating zero; when the buffer is too small it is
    // the size needed, zero included. A 300-character path first answers 301, the buffer grows to
    // 301, and the second call answers 300, which is less.
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.assign(length, L'\0');
  }
}

// The item list of a folder path; none when the shell cannot parse it.
ItemIdList ItemOfPath(const std::wstring& path) {
  const std::wstring full = FullPath(path);
  ComPtr<IShellFolder> desktop;
  ItemIdList item;
  if (SUCCEEDED(SHGetDesktopFolder(desktop.put()))) {
    PIDLIST_RELATIVE parsed = nullptr;
    if (SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, const_cast<wchar_t*>(full.c_str()), nullptr, &parsed,
                                            nullptr))) {
      // The desktop is the root of the shell namespace, so a list relative to it is also an
      // absolute one and the cast holds.
      item.reset(reinterpret_cast<PIDLIST_ABSOLUTE>(parsed));
    }
  }
  return item;
}

}  // namespace

std::wstring FolderBrowser::BrowseForFolder() {
  // The resizable dialog style needs a single-threaded apartment on this thread.
  ComApartment apartment;
  const ItemIdList root = rootDir_.empty() ? ItemIdList() : ItemOfPath(rootDir_);
  const ItemIdList startingFolder = initialDir_.empty() ? ItemIdList() : ItemOfPath(initialDir_);
  wchar_t displayName[MAX_PATH]{};

  BROWSEINFOW info{};
  info.hwndOwner = owner_;
  info.pidlRoot = root.get();
  info.pszDisplayName = displayName;
  info.lpszTitle = title_.c_str();
  info.ulFlags = Flags();
  info.lpfn = BrowseCallbackProc;
  BrowseState state;
  state.startingFolder = startingFolder.get();
  info.lParam = reinterpret_cast<LPARAM>(&state);

  ItemIdList chosen;
  {
    const CentreOnOwner centre(info.hwndOwner);
    chosen = ItemIdList(SHBrowseForFolderW(&info));
  }
  displayName_.assign(displayName, wcsnlen(displayName, MAX_PATH));
  if (chosen && !state.typedFolder.empty()) {
    displayName_ = std::filesystem::path(state.typedFolder).filename().wstring();
    return state.typedFolder;
  }
  return PathOfItem(chosen.get());
}

std::wstring FolderBrowser::SpecialFolderLocation(int folderId) const {
  ItemIdList folder;
  if (FAILED(SHGetSpecialFolderLocation(owner_, folderId, folder.put()))) return {};
  return PathOfItem(folder.get());
}

}  // namespace quenby::dialogs
