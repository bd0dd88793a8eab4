#pragma once
// The program's pictures, kept among its resources as PNG (RCDATA) and
// decoded by the system's imaging library.
//
//   GdiBitmap banner = LoadPictureResource(IDB_CREATOR_BANNER);
//   if (!banner) ...  // none, or not a picture: draw without it
#include "platform/win/handles.h"

namespace quenby {

// The opaque picture with resource identifier id as a 24-bit DIB section;
// empty when there is none or it cannot be decoded.
GdiBitmap LoadPictureResource(int id);

}  // namespace quenby
