#pragma once
// Puts the next window that this thread activates (a message box, a common
// dialog, a task dialog) in the middle of its owner, inside the owner's work
// area, whatever place the system would give it. For as long as the object
// lives, and for one window only; without an owner it does nothing.
//
//   CentreOnOwner centre(owner);
//   GetSaveFileNameW(&ofn);
#include <windows.h>

namespace quenby {

class CentreOnOwner {
 public:
  explicit CentreOnOwner(HWND owner);
  ~CentreOnOwner();
  CentreOnOwner(const CentreOnOwner&) = delete;
  CentreOnOwner& operator=(const CentreOnOwner&) = delete;

 private:
  HHOOK hook_ = nullptr;
  HWND previousOwner_ = nullptr;
  HHOOK previousHook_ = nullptr;
};

// The top-left corner that centres a window of that size on the owner's rectangle.
POINT CentredOn(const RECT& owner, SIZE window);

}  // namespace quenby
