#pragma once
// Which image of an icon stands for it at a given width, and the size at
// which the window shows an image.
#include "icons/core/icon_file.h"

namespace quenby::library {

// An entry stores 256 as 0 (its width and height fields are one byte); the
// model keeps the stored value, the window shows the real size.
int ShownWidth(const icons::IconFile& icon, int image);
int ShownHeight(const icons::IconFile& icon, int image);

// The image to show at width `target`: an exact width with the preferred
// depth (more than 16 colours when `preferManyColours`, else 16 or fewer),
// else the last exact width, else the first of the nearest widths; 0 for an
// icon without images.
int BestImageIndex(const icons::IconFile& icon, int target, bool preferManyColours);

}  // namespace quenby::library
