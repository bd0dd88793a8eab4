#pragma once
// A window that the launcher opens and closes, behind one small interface so
// that the program's start plugs each tool's window in (and tests plug in
// recorders):
//
//   OwnedWindow<FolderIconWindow, Modality::Modeless> folder(picker);
//   tools.folderIcons = &folder;
//
// A window that is loaded is shown again instead of being created twice.
#include <windows.h>

#include <functional>

#include "platform/win/window.h"

namespace quenby {

class ToolWindow {
 public:
  virtual ~ToolWindow() = default;
  // Loads the window if needed and shows it, owned by the launcher; a modal
  // window returns when it has closed.
  virtual void Show(HWND launcher) = 0;
  // Closes the window; nothing when it is not loaded.
  virtual void Unload() = 0;
  // The window, or nullptr when it is not loaded.
  virtual HWND Handle() const = 0;
};

enum class Modality { Modeless, Modal };

// T needs bool Create(HWND owner), as WindowSlot does; the arguments given
// here go to the constructor of every fresh window.
template <typename T, Modality M>
class OwnedWindow : public ToolWindow {
 public:
  template <typename... Args>
  explicit OwnedWindow(Args&... args) : load_([this, &args...](HWND owner) { return slot_.Load(owner, args...); }) {}
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;

  void Show(HWND launcher) override {
    T* window = load_(launcher);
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
  std::function<T*(HWND)> load_;
};

}  // namespace quenby
