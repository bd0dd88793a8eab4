#pragma once
// Reading pictures from file bytes into a 32-bit picture in memory. Formats
// are told apart by their content; the extension only decides for the formats
// that carry no signature (Targa and its VDA/VST names, WBMP).
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

// Why a file could not be read, as a short text for "file name: reason".
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PictureFormat {
  Unknown,
  // Read by our own readers.
  Bmp,
  Netpbm,
  Targa,
  Pcx,
  Wbmp,
  Sgi,
  Psd,
  // Read by the system's imaging library.
  Gif,
  Png,
  Jpeg,
  Tiff,
  Emf,
  Wmf,
  // Recognised, but nothing here reads them.
  PhotoCd,
  PaintShopPro,
};

// Largest picture any reader makes: 30,000 pixels a side and 1 GiB of pixels.
inline constexpr std::int32_t kMaxPictureSide = 30000;
inline constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{1} << 30;
// Throws PictureError for a size of zero or beyond the limits. Readers check
// this before whether the file holds the data, so the reason is the size.
void CheckPictureSize(std::int64_t width, std::int64_t height);

// `extension` is the file's extension with or without its dot, in any case.
PictureFormat DetectPictureFormat(std::span<const std::uint8_t> bytes, std::string_view extension);

// True for the formats that ReadPicture decodes itself.
bool IsOwnPictureFormat(PictureFormat format);

// Decodes a picture of one of our own formats: straight (not premultiplied)
// colour, alpha 255 where the format has none. Throws PictureError. With a
// maxSide, the formats decoded row after row (Targa, PCX, the Netpbm family,
// WBMP) come reduced as BoundedWorkingCopy would reduce them, without ever
// holding the whole picture; the others come whole.
AlphaPixels ReadPicture(std::span<const std::uint8_t> bytes, std::string_view extension, std::int32_t maxSide = 0);

}  // namespace quenby::imaging
