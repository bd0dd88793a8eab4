#include "library/win/library_icon_picker.h"

namespace quenby::library {

void LibraryIconPicker::Show(HWND owner, IconPickRequester& requester) {
  IconLibraryWindow* library = slot_.Load(owner, &requester);
  if (!library) return;
  library->Show(SW_SHOW);
  SetForegroundWindow(library->Handle());
}

void LibraryIconPicker::ShowModal(HWND owner, IconPickRequester& requester) {
  IconLibraryWindow library(&requester);
  if (library.Create(owner)) library.ShowModal();
}

}  // namespace quenby::library
