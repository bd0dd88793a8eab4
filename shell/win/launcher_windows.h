#pragma once
// The windows the launcher opens and closes, behind one small interface so
// that each subsystem plugs its window in at start (and tests plug in
// recorders):
//
//   OwnedWindow<FormFolder, Modality::Modeless> folder;
//   windows.folderIcons = &folder;
//
// A window that is loaded is shown again instead of being created twice.
#include <windows.h>

#include "platform/win/window.h"

namespace quenby::shell {

class LauncherWindow {
 public:
  virtual ~LauncherWindow() = default;
  // Loads the window if needed and shows it, owned by the launcher; a modal
  // window returns when it has closed.
  virtual void Show(HWND launcher) = 0;
  // Closes the window; nothing when it is not loaded.
  virtual void Unload() = 0;
  // The window, or nullptr when it is not loaded.
  virtual HWND Handle() const = 0;
};

enum class Modality { Modeless, Modal };

// T needs bool Create(HWND owner), as WindowSlot does.
template <typename T, Modality M>
class OwnedWindow : public LauncherWindow {
 public:
  void Show(HWND launcher) override {
    T* window = slot_.Load(launcher);
    if (!window) return;
    if constexpr (M == Modality::Modal) {
      window->ShowModal();
    } else {
      window->Show(IsIconic(window->Handle()) ? SW_RESTORE : SW_SHOW);
    }
  }
  void Unload() override { slot_.Unload(); }
  HWND Handle() const override { return slot_.Loaded() ? slot_.Get()->Handle() : nullptr; }
  T* Get() const { return slot_.Get(); }

 private:
  WindowSlot<T> slot_;
};

// Every window the launcher knows; a tool that is not built yet stays null
// and its button does nothing.
struct LauncherWindows {
  LauncherWindow* about = nullptr;         // About
  LauncherWindow* iconResource = nullptr;  // IconResource
  LauncherWindow* desktopIcons = nullptr;  // frmMain
  LauncherWindow* folderIcons = nullptr;   // FormFolder
  LauncherWindow* driveIcons = nullptr;    // frmDriver
  LauncherWindow* iconCreator = nullptr;   // frmAlphaIconCreator
  LauncherWindow* iconLibrary = nullptr;   // frmIconEx, opened with its apply command greyed
};

}  // namespace quenby::shell
