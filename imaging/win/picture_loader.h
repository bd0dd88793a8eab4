#pragma once
// Opening a picture file for the picture editor: our own readers for the
// formats they know (BMP and its RLE forms among them), the system's imaging
// library (GDI+) for GIF, JPEG, PNG with its alpha, TIFF, EMF and WMF.
#include <filesystem>

#include "imaging/core/picture_reader.h"

namespace quenby::imaging {

// The first picture of the file, in straight (not premultiplied) colour.
// Throws PictureError with the reason when the file cannot be read. A
// maxSide lets the readers that can reduce a larger picture while decoding
// it (ReadPicture); the others give it whole.
AlphaPixels LoadPictureFile(const std::filesystem::path& path, std::int32_t maxSide = 0);

}  // namespace quenby::imaging
