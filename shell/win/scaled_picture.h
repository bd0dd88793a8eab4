#pragma once
// Tessera's pictures at the scale of a window's DPI, and drawing them.
//
//   GdiBitmap logo(LoadScaledPicture(IDB_ABOUT_LOGO, Dpi()));
//   DrawPicture(dc, logo.get(), ScaleRect(rect));
#include <windows.h>

namespace quenby::shell {

// The picture with resource identifier id (its 100 % picture) drawn for the
// scale that suits dpi; the caller owns it. nullptr when it cannot be loaded.
HBITMAP LoadScaledPicture(int id, UINT dpi);
// Pixel for pixel when the picture has the target's size, else smoothly scaled.
void DrawPicture(HDC dc, HBITMAP picture, const RECT& target);

}  // namespace quenby::shell
