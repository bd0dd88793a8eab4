#include "platform/win/centre_on_owner.h"

#include "platform/win/work_area_placement.h"

namespace quenby {
namespace {

// One hook per thread at a time; nested prompts keep the outer one's state.
thread_local HWND centreOwner = nullptr;
thread_local HHOOK centreHook = nullptr;

LRESULT CALLBACK CentreProc(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = centreHook;
  if (code == HCBT_ACTIVATE && centreOwner) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (window != centreOwner && GetWindow(window, GW_OWNER) == centreOwner) {
      RECT owner{};
      RECT box{};
      if (GetWindowRect(centreOwner, &owner) && GetWindowRect(window, &box)) {
        MoveInsideWorkArea(window, CentredOn(owner, {box.right - box.left, box.bottom - box.top}));
      }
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
