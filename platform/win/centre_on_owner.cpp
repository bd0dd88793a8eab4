#include "platform/win/centre_on_owner.h"

#include <commctrl.h>

#include "platform/win/work_area_placement.h"

namespace quenby {
namespace {

// One hook per thread at a time; nested prompts keep the outer one's state.
thread_local HWND centreOwner = nullptr;
thread_local HHOOK centreHook = nullptr;

constexpr UINT_PTR kKeepCentred = 0x51E7;

void Centre(HWND window, HWND owner) {
  RECT ownerAt{};
  RECT box{};
  if (GetWindowRect(owner, &ownerAt) && GetWindowRect(window, &box)) {
    MoveInsideWorkArea(window, CentredOn(ownerAt, {box.right - box.left, box.bottom - box.top}));
  }
}

// A file dialog sets its final size only once it shows: it is centred again
// whenever it grows or shrinks, until the user moves or sizes it.
LRESULT CALLBACK KeepCentred(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR owner) {
  switch (message) {
    case WM_WINDOWPOSCHANGED:
      if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE) &&
          IsWindow(reinterpret_cast<HWND>(owner))) {
        Centre(window, reinterpret_cast<HWND>(owner));
      }
      break;
    case WM_ENTERSIZEMOVE:
    case WM_NCDESTROY: RemoveWindowSubclass(window, KeepCentred, kKeepCentred); break;
    default: break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK CentreProc(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = centreHook;
  if (code == HCBT_ACTIVATE && centreOwner) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (window != centreOwner && GetWindow(window, GW_OWNER) == centreOwner) {
      Centre(window, centreOwner);
      SetWindowSubclass(window, KeepCentred, kKeepCentred, reinterpret_cast<DWORD_PTR>(centreOwner));
      centreOwner = nullptr;  // the dialog's own boxes find their own places
    }
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

POINT CentredOn(const RECT& owner, SIZE window) {
  return {owner.left + (owner.right - owner.left - window.cx) / 2,
          owner.top + (owner.bottom - owner.top - window.cy) / 2};
}

CentreOnOwner::CentreOnOwner(HWND owner) {
  if (!owner || !IsWindow(owner)) return;
  previousOwner_ = centreOwner;
  previousHook_ = centreHook;
  hook_ = SetWindowsHookExW(WH_CBT, CentreProc, nullptr, GetCurrentThreadId());
  if (!hook_) return;
  centreOwner = GetAncestor(owner, GA_ROOT);
  centreHook = hook_;
}

CentreOnOwner::~CentreOnOwner() {
  if (!hook_) return;
  UnhookWindowsHookEx(hook_);
  centreOwner = previousOwner_;
  centreHook = previousHook_;
}

}  // namespace quenby
