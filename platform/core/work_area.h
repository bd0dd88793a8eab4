#pragma once
// Keeps a window that the program places on the screen: the place asked for
// where the window fits inside the monitor's work area, else the nearest place
// inside it. A window larger than the area shows its top-left corner (the
// caption and the system menu) first.
//
//   ScreenRect placed = KeepInside(wanted, workArea);
namespace quenby {

// Screen pixels, right and bottom exclusive (as a Win32 RECT).
struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

ScreenRect KeepInside(const ScreenRect& window, const ScreenRect& area);

}  // namespace quenby
