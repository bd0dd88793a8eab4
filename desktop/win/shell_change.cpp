/*
 * Passes icon changes to the shell through SHChangeNotify and then reports each one to a single
 * process-wide observer. The observer runs synchronously on the notifying thread, after the shell
 * call, and nothing here locks it.
 */
#include "desktop/win/shell_change.h"

#include <shlobj.h>

#include <memory>
#include <utility>

namespace quenby::desktop {
namespace {

ShellChangeObserver& Observer() {
  static ShellChangeObserver observer;
  return observer;
}

void Tell(const ShellChange& change) {
  if (Observer()) Observer()(change);
}

struct FreeItemList {
  void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};

}  // namespace

ShellChangeObserver ObserveShellChanges(ShellChangeObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

void NotifyDesktopItemChanged(const std::wstring& classId) {
  const std::wstring item = L"::" + classId;
  PIDLIST_ABSOLUTE parsed = nullptr;
  // A class id that does not parse skips only the item update: the observer still hears of the
  // item and the icon cache is still refreshed.
  if (SUCCEEDED(SHParseDisplayName(item.c_str(), nullptr, &parsed, 0, nullptr))) {
    const std::unique_ptr<ITEMIDLIST, FreeItemList> list(parsed);
    SHChangeNotify(SHCNE_UPDATEITEM, SHCNF_IDLIST, list.get(), nullptr);
  }
  Tell({SHCNE_UPDATEITEM, item});
  // The shell caches icons by location: this makes it read them anew.
  SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  Tell({SHCNE_ASSOCCHANGED, L""});
}

void NotifyFolderIconChanged(const std::wstring& folder) {
  SHChangeNotify(SHCNE_UPDATEITEM, SHCNF_PATHW | SHCNF_FLUSHNOWAIT, folder.c_str(), nullptr);
  Tell({SHCNE_UPDATEITEM, folder});
}

}  // namespace quenby::desktop
