#pragma once
// Device operations of IconFile: turning an image into GDI bitmaps, a system
// icon or a picture object, drawing it, and filling it from a device context.
// They report no errors: a bad index, a PNG-compressed image, a block that
// cannot hold what its header says, or a failed GDI call gives no bitmap, no
// icon and nothing drawn.
#include <windows.h>
#include <ocidl.h>

#include "icons/core/icon_file.h"
#include "platform/win/handles.h"

namespace quenby::icons {

enum class IconImagePart { Colour, Mask };

// The image as a device bitmap at the entry size (colour: compatible with
// lHDC; mask: monochrome), optionally copied to lHDC at (x, y) with
// eRasterOp, stretched when lWidth or lHeight is non-zero (a zero one takes
// the entry's own size). Returns the bitmap when `keep` is set.
GdiBitmap ImageBitmap(const IconFile& icon, HDC lHDC, int nIndex, IconImagePart part, bool draw, int x, int y,
                      int lWidth, int lHeight, DWORD eRasterOp, bool keep);

// A system icon made of the image's colour and mask bitmaps; the caller owns it.
Icon IconHandle(const IconFile& icon, HDC lHDC, int nIndex);
// A picture object that owns a new icon of the image.
ComPtr<IPicture> IconPicture(const IconFile& icon, HDC lHDC, int nIndex);

// eType 0 draws the colour part, any other value the mask. Drawing the mask
// with SRCAND and then the colour part with SRCINVERT at the same place gives
// a transparent icon.
void DrawIconImage(const IconFile& icon, HDC lHDC, int nIndex, int eType, int x, int y, int lWidth, int lHeight,
                   DWORD eRasterOp);

// Fills image nIndex's colour and mask rows from the area of lHDC at (x, y).
// lTransparentColour -1 takes the colour of the pixel at (x, y); lMaskHDC, when
// given, holds the mask instead (white shows, black is transparent).
// bSetMaskUsingTransparentColour is accepted for callers' sake and not used.
void SetIconFromBitmap(IconFile& icon, HDC lHDC, int nIndex, int x, int y, bool bSetMaskUsingTransparentColour,
                       COLORREF lTransparentColour, HDC lMaskHDC);

inline constexpr COLORREF kTransparentFromCorner = static_cast<COLORREF>(-1);

}  // namespace quenby::icons
