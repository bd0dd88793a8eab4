#pragma once
// The drive icon window's picture buttons: owner-drawn push buttons, flat,
// with a small glyph and their caption; sunken while pressed, grey while
// disabled. The parent calls this from WM_DRAWITEM.
//
//   case WM_DRAWITEM: DrawFlatPictureButton(item, ButtonGlyph::Tick, BoldFont(), Dpi()); return TRUE;
#include <windows.h>

namespace quenby {

enum class ButtonGlyph { Folder, Tick, Cross };

void DrawFlatPictureButton(const DRAWITEMSTRUCT& item, ButtonGlyph glyph, HFONT font, UINT dpi);

}  // namespace quenby
