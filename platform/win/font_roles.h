#pragma once
// The fonts our windows use, by role, made once per DPI and kept for the
// program's life (a handful of fonts, shared by every window).
#include <windows.h>

namespace quenby {

enum class FontRole {
  Normal,  // the dialog font, 9 points
  Bold,    // the same, bold
  Larger,  // bold, a size larger: headlines and titles
};

HFONT FontFor(FontRole role, UINT dpi);

}  // namespace quenby
