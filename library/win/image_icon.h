#pragma once
// A system icon of one image of an icon, whatever its block holds: a bitmap
// image goes through the icon model's own conversion, a PNG stream (the
// 256-pixel images of current systems) through the system's imaging library,
// alpha included.
#include <windows.h>

#include "icons/core/icon_file.h"
#include "platform/win/handles.h"

namespace quenby::library {

// No icon (null) for an index out of range or a block that cannot be read.
Icon MakeImageIcon(const icons::IconFile& icon, HDC dc, int image);

}  // namespace quenby::library
