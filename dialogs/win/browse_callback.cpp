#include "dialogs/win/browse_callback.h"

#include "dialogs/core/dialog_errors.h"
#include "platform/win/text.h"

namespace quenby::dialogs {

std::wstring PathOfItem(PCIDLIST_ABSOLUTE item) {
  wchar_t path[MAX_PATH]{};
  if (!item || !SHGetPathFromIDListW(item, path)) return {};
  std::wstring text(path, wcsnlen(path, MAX_PATH));
  // Wine ends some shell folders' paths with a backslash; Windows gives none
  // except for a drive's root, and callers append their own.
  if (text.size() > 3 && text.back() == L'\\') text.pop_back();
  return text;
}

int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM lParam, LPARAM startingFolder) {
  switch (message) {
    case BFFM_INITIALIZED:
      if (startingFolder) SendMessageW(dialog, BFFM_SETSELECTIONW, FALSE, startingFolder);
      break;
    case BFFM_SELCHANGED: {
      const std::wstring path = PathOfItem(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam));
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
