#pragma once
// A system icon of one image of an icon, whatever its block holds: a bitmap
// image goes through the icon model's own conversion, a PNG stream (the
// 256-pixel images of current systems) through the system's imaging library,
// alpha included.
#include <windows.h>

#include "icons/core/icon_file.h"
#include "platform/win/handles.h"

namespace quenby::library {

// No icon (null) for an index out of range or a block that fails the image
// check (icons/core/image_check.h): such a block never reaches the system.
Icon MakeImageIcon(const icons::IconFile& icon, HDC dc, int image);

// A wholly transparent side x side icon: the picture of an image that has none.
Icon EmptyPicture(int side);

}  // namespace quenby::library
