#include "dialogs/win/browse_callback.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <vector>

#include "dialogs/core/dialog_errors.h"
#include "platform/win/text.h"

namespace quenby::dialogs {
namespace {

bool StartingFolderHeld(const BrowseState& state) {
  return state.startingPath.empty() || _wcsicmp(state.selectedPath.c_str(), state.startingPath.c_str()) == 0;
}

// The display names of an item's levels below the desktop, as the tree shows them.
std::vector<std::wstring> LevelNames(PCIDLIST_ABSOLUTE item) {
  std::vector<std::wstring> names;
  ItemIdList walk(ILClone(item));
  while (walk && !ILIsEmpty(walk.get())) {
    ComPtr<IShellFolder> parent;
    PCUITEMID_CHILD child = nullptr;
    STRRET name{};
    wchar_t text[MAX_PATH]{};
    if (FAILED(SHBindToParent(walk.get(), IID_IShellFolder, reinterpret_cast<void**>(parent.put()), &child)) ||
        FAILED(parent->GetDisplayNameOf(child, SHGDN_NORMAL, &name)) ||
        FAILED(StrRetToBufW(&name, child, text, MAX_PATH)))
      return {};
    names.insert(names.begin(), text);
    ILRemoveLastID(walk.get());
  }
  return names;
}

std::wstring ItemText(HWND tree, HTREEITEM item) {
  wchar_t text[MAX_PATH]{};
  TVITEMW entry{};
  entry.mask = TVIF_TEXT;
  entry.hItem = item;
  entry.pszText = text;
  entry.cchTextMax = MAX_PATH;
  if (!TreeView_GetItem(tree, &entry)) return {};
  return text;
}

// Wine's dialog finds the starting folder by comparing item lists byte for
// byte, and the lists it makes while filling the tree do not always match the
// parsed one (seen on folders whose contents had just changed, like the
// temporary folder): its search then stops at a drive or a folder on the
// way. The tree's names match, so the walk goes by them, level by level.
void SelectByNames(HWND dialog, PCIDLIST_ABSOLUTE folder) {
  HWND tree = FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
  if (!tree) return;
  HTREEITEM at = TreeView_GetRoot(tree);
  for (const std::wstring& name : LevelNames(folder)) {
    if (!at) return;
    TreeView_Expand(tree, at, TVE_EXPAND);
    HTREEITEM child = TreeView_GetChild(tree, at);
    while (child && _wcsicmp(ItemText(tree, child).c_str(), name.c_str()) != 0)
      child = TreeView_GetNextSibling(tree, child);
    at = child;
  }
  if (at) TreeView_SelectItem(tree, at);
}

std::wstring DisplayNameOfItem(PCIDLIST_ABSOLUTE item) {
  SHFILEINFOW info{};
  if (!item || !SHGetFileInfoW(reinterpret_cast<LPCWSTR>(item), 0, &info, sizeof info, SHGFI_PIDL | SHGFI_DISPLAYNAME))
    return {};
  return std::wstring(info.szDisplayName, wcsnlen(info.szDisplayName, MAX_PATH));
}

HWND FolderBox(HWND dialog) {
  HWND found = nullptr;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t name[16]{};
        GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"Edit") != 0) return TRUE;
        *reinterpret_cast<HWND*>(data) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Wine answers the tree's selection at OK whatever the folder box holds;
// Windows takes the box. Reading it here makes both take what the user typed.
LRESULT CALLBACK FolderBoxAtOk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  auto* state = reinterpret_cast<BrowseState*>(data);
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    if (HWND box = FolderBox(dialog)) state->typedFolder = TypedFolder(WindowText(box), *state);
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(dialog, FolderBoxAtOk, id);
  }
  return DefSubclassProc(dialog, message, wParam, lParam);
}

std::wstring Trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

}  // namespace

std::wstring PathOfItem(PCIDLIST_ABSOLUTE item) {
  wchar_t path[MAX_PATH]{};
  if (!item || !SHGetPathFromIDListW(item, path)) return {};
  std::wstring text(path, wcsnlen(path, MAX_PATH));
  // Wine ends some shell folders' paths with a backslash; Windows gives none
  // except for a drive's root, and callers append their own.
  if (text.size() > 3 && text.back() == L'\\') text.pop_back();
  return text;
}

std::wstring TypedFolder(const std::wstring& typed, const BrowseState& state) {
  const std::wstring text = Trimmed(typed);
  if (text.empty() || text == state.selectedName) return {};
  const bool relative = !(text.size() >= 2 && text[1] == L':') && text[0] != L'\\' && text[0] != L'/';
  if (relative && state.selectedPath.empty()) return {};
  const std::wstring named = relative ? state.selectedPath + L'\\' + text : text;
  std::vector<wchar_t> full(MAX_PATH);
  DWORD length = GetFullPathNameW(named.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length >= full.size()) {
    full.assign(length, L'\0');
    length = GetFullPathNameW(named.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  if (length == 0 || length >= full.size()) return {};
  std::wstring folder(full.data(), length);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  if (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  return folder;
}

int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
  auto* state = reinterpret_cast<BrowseState*>(data);
  switch (message) {
    case BFFM_INITIALIZED:
      if (!state) break;
      SetWindowSubclass(dialog, FolderBoxAtOk, 1, reinterpret_cast<DWORD_PTR>(state));
      if (state->startingFolder) {
        state->startingPath = PathOfItem(state->startingFolder);
        SendMessageW(dialog, BFFM_SETSELECTIONW, FALSE, reinterpret_cast<LPARAM>(state->startingFolder));
        if (!StartingFolderHeld(*state)) SelectByNames(dialog, state->startingFolder);
      }
      break;
    case BFFM_SELCHANGED: {
      const auto item = reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam);
      const std::wstring path = PathOfItem(item);
      if (state) {
        state->selectedPath = path;
        state->selectedName = DisplayNameOfItem(item);
      }
      SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path.c_str()));
      break;
    }
    case BFFM_VALIDATEFAILEDW: {
      SendMessageW(dialog, BFFM_ENABLEOK, 0, 0);
      const auto* typed = reinterpret_cast<const wchar_t*>(lParam);
      const std::wstring status = Widen(InvalidPathStatus(Narrow(typed ? typed : L"")));
      SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(status.c_str()));
      break;
    }
    default: break;
  }
  return 0;  // after a failed validation this closes the dialog
}

}  // namespace quenby::dialogs
