#pragma once
// The procedure the folder browser calls while it is open, and the item
// identifier lists it works with.
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/win/handles.h"

namespace quenby::dialogs {

namespace handle_traits {
inline void FreeItemIdList(PIDLIST_ABSOLUTE list) { CoTaskMemFree(list); }
}  // namespace handle_traits

// An item identifier list from the shell's allocator.
using ItemIdList = UniqueHandle<quenby::handle_traits::NullInvalid<PIDLIST_ABSOLUTE, handle_traits::FreeItemIdList>>;

// The file-system path of an item; empty when it has none.
std::wstring PathOfItem(PCIDLIST_ABSOLUTE item);

// What the callback knows of one open dialog; its lParam of SHBrowseForFolder.
struct BrowseState {
  PCIDLIST_ABSOLUTE startingFolder = nullptr;  // selected as the dialog opens, when given
  std::wstring startingPath;                   // its path, to see that the tree holds it
  std::wstring selectedPath;                   // of the item selected now
  std::wstring selectedName;                   // its display name, as the dialog's folder box shows it
  std::wstring typedFolder;                    // an existing folder typed into the folder box before OK
};

// Selects the starting folder as the dialog opens (walking the tree by its
// names when the system's search stops short), shows the path of each new selection in the status line, reports a
// typed name that failed validation there, and takes a folder typed into the
// folder box at OK.
int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM state);

// The folder that typed text names: a full path, or one relative to the
// selected folder; empty when the text names no existing folder, or is only
// what the dialog itself shows for the selection.
std::wstring TypedFolder(const std::wstring& typed, const BrowseState& state);

}  // namespace quenby::dialogs
