#pragma once
// Decoding with the system's imaging component (WIC): GIF, JPEG, PNG, TIFF
// and whatever other codec the system has. A JPEG can be opened smaller:
// its decoder scales by 1/2, 1/4 or 1/8 while it decodes, at a fraction of
// the time and memory of the whole picture.
#include <cstdint>
#include <optional>
#include <span>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

enum class DecodeScaling {
  Whole,          // decoded at its own size
  WhileDecoding,  // the decoder gave it reduced
  AfterDecoding,  // the decoder cannot scale: decoded whole, then reduced to the same size
};

struct DecodedPicture {
  AlphaPixels pixels;
  DecodeScaling scaling = DecodeScaling::Whole;
};

// The first frame in straight colour, or nothing when the system has no codec
// for the bytes or cannot decode them (the caller then tries another way).
// With a detailSide, a JPEG whose long side is at least twice that comes at
// the smallest of the scales 1/2, 1/4, 1/8 that keeps its long side at
// detailSide or more. Throws PictureError for a picture too large to hold.
std::optional<DecodedPicture> DecodeWithWic(std::span<const std::uint8_t> bytes, std::int32_t detailSide);

}  // namespace quenby::imaging
