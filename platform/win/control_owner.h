#pragma once
// The object that owns a control: the notifications a control sends its
// parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_HSCROLL, WM_VSCROLL) are
// reflected to it first, so that a control's code lives in the control.
//
//   class Swatch : public ChildWindow { ... };   // attached when created
//   AttachControlOwner(listView, &libraryList);  // a wrapper of a system control
#include <windows.h>

#include <optional>

namespace quenby {

class ControlOwner {
 public:
  virtual ~ControlOwner() = default;
  // A value when the owner handled the notification; the parent then returns it.
  virtual std::optional<LRESULT> OnReflected(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return std::nullopt;
  }
};

// The owner must outlive the attachment: detach before it goes.
void AttachControlOwner(HWND control, ControlOwner* owner);
void DetachControlOwner(HWND control);
ControlOwner* ControlOwnerOf(HWND control);

}  // namespace quenby
