#pragma once
// The icon library as the launcher opens it: modal, with nobody to hand an
// icon to, so its apply command starts greyed.
#include "library/win/icon_library_window.h"
#include "platform/win/tool_window.h"

namespace quenby::library {

class LauncherIconLibrary : public ToolWindow {
 public:
  void Show(HWND launcher) override {
    IconLibraryWindow* library = slot_.Load(launcher);
    if (!library) return;
    library->DisableApply();
    library->ShowModal();
  }
  void Unload() override { slot_.Unload(); }
  HWND Handle() const override { return slot_.Loaded() ? slot_.Get()->Handle() : nullptr; }

 private:
  WindowSlot<IconLibraryWindow> slot_;
};

}  // namespace quenby::library
