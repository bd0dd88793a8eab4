#pragma once
// Drawings that a picture control (a static control) keeps as its bitmap, so
// that they survive repaints; the control frees the last one when it goes.
//
//   DrawIntoPicture(box, [&](HDC dc, SIZE) { DrawIcon(dc, 0, 0, icon); });
#include <windows.h>

#include <functional>

namespace quenby {

// Draws over the control's own background, at the control's client size.
void DrawIntoPicture(HWND picture, const std::function<void(HDC, SIZE)>& draw);
// Removes the drawing: the control shows its background only.
void ClearPicture(HWND picture);

}  // namespace quenby
