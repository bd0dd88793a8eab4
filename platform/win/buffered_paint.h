#pragma once
// Paints a whole surface off screen and copies it in one go, so that nothing
// flickers while it changes.
//
//   PaintBuffered(dc, client, [&](HDC buffer) { FillRect(buffer, &client, white); });
#include <windows.h>

#include <functional>

namespace quenby {

void PaintBuffered(HDC target, const RECT& area, const std::function<void(HDC)>& draw);

}  // namespace quenby
