/*
 * Stores the owner's pointer as a property on the control's window, so a lookup needs only the
 * handle. Without a handle or a property it gives null.
 */
#include "platform/win/control_owner.h"

namespace quenby {
namespace {
constexpr wchar_t kOwnerProperty[] = L"Quenby.ControlOwner";
}  // namespace

void AttachControlOwner(HWND control, ControlOwner* owner) {
  if (control) SetPropW(control, kOwnerProperty, owner);
}

void DetachControlOwner(HWND control) {
  if (control) RemovePropW(control, kOwnerProperty);
}

ControlOwner* ControlOwnerOf(HWND control) {
  return control ? static_cast<ControlOwner*>(GetPropW(control, kOwnerProperty)) : nullptr;
}

}  // namespace quenby
