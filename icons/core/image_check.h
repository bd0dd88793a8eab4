#pragma once
// A check of one image block of an icon before the system builds a picture
// from it. The system's icon functions take the block's header at its word:
// a header that claims more rows, wider rows or a longer colour table than the
// block holds makes them read past its end, and a lie big enough kills the
// process inside them. Only a block that passes reaches them. Portable: plain
// byte arithmetic over the block and its directory entry.
#include <cstdint>
#include <span>

#include "icons/core/ico_format.h"

namespace quenby::icons {

// The largest side of an image the pictures are made for.
inline constexpr std::int64_t kLargestImageSide = 1024;

enum class ImageFault {
  None,
  CutShort,        // shorter than its header (a PNG: than its IHDR chunk)
  UnknownHeader,   // no BITMAPINFOHEADER, or a PNG whose first chunk is no IHDR
  BadSize,         // a width or height of 0, negative, odd (a bitmap's two halves) or too large
  SizeDisagrees,   // a width or height other than the directory entry's
  BadPlanes,       // other than one plane
  BadBitCount,     // a depth no bitmap has
  Compressed,      // compressed bitmaps are no icon images
  BadColourCount,  // a colour table longer than the depth can index
  DepthDisagrees,  // planes, bit count or colour count other than the entry's
  ColoursOutside,  // the colour table or the colour (XOR) rows run past the block
  MaskOutside,     // the mask (AND) rows run past the block
};

// Checks a bitmap block (BITMAPINFOHEADER, colour table, colour rows, mask
// rows) or a PNG stream against its directory entry. Entries that carry 0 for
// a side, planes, bit count or colour count, as many real icons do, agree
// with any.
ImageFault CheckImage(std::span<const std::uint8_t> block, const IconDirEntry& entry);

}  // namespace quenby::icons
