#pragma once
// Opening a picture file for the picture editor: our own readers for the
// formats they know (BMP and its RLE forms among them), the system's imaging
// component (WIC) for GIF, JPEG, PNG with its alpha and TIFF, GDI+ for EMF
// and WMF and for what WIC cannot decode.
#include <filesystem>

#include "imaging/core/picture_reader.h"
#include "imaging/win/wic_picture.h"

namespace quenby::imaging {

// The first picture of the file, in straight (not premultiplied) colour.
// Throws PictureError with the reason when the file cannot be read. A
// maxSide lets the readers that can reduce a larger picture while decoding
// it (ReadPicture); the others give it whole.
AlphaPixels LoadPictureFile(const std::filesystem::path& path, std::int32_t maxSide = 0);

// The same, and a JPEG opened smaller where it has detail to spare (see
// DecodeWithWic's detailSide); says how it was scaled.
DecodedPicture LoadPictureFile(const std::filesystem::path& path, std::int32_t maxSide, std::int32_t detailSide);

}  // namespace quenby::imaging
