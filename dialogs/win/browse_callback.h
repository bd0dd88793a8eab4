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

// Selects `startingFolder` (when given) as the dialog opens, shows the path of
// each new selection in the status line, and reports a typed name that failed
// validation there; lParam of SHBrowseForFolder is the starting folder's list.
int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM startingFolder);

}  // namespace quenby::dialogs
