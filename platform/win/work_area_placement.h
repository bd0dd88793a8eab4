#pragma once
// Moves a top-level window so that it lies inside the work area of the monitor
// it is on (or would be on), keeping the place asked for wherever it fits.
#include <windows.h>

namespace quenby {

// Moves the window's top-left corner to wanted, or as near to it as the work area allows.
void MoveInsideWorkArea(HWND window, POINT wanted);
// The window where it is, moved inside its monitor's work area if it sticks out.
void KeepInsideWorkArea(HWND window);

}  // namespace quenby
