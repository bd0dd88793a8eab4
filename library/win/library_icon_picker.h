#pragma once
// The icon library as the picker the desktop tools ask for an icon.
#include "library/win/icon_library_window.h"
#include "platform/win/icon_picker.h"

namespace quenby::library {

class LibraryIconPicker : public IconPicker {
 public:
  void Show(HWND owner, IconPickRequester& requester) override;
  void ShowModal(HWND owner, IconPickRequester& requester) override;
  void Close() override { slot_.Unload(); }
  HWND Handle() const override { return slot_.Loaded() ? slot_.Get()->Handle() : nullptr; }
  // The library while Show keeps it open.
  IconLibraryWindow* Window() const { return slot_.Get(); }

 private:
  WindowSlot<IconLibraryWindow> slot_;
};

}  // namespace quenby::library
