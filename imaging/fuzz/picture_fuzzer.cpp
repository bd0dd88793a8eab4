// libFuzzer target: any bytes as a picture file of every format we read. The
// first byte picks the extension (for the formats known by name only); a
// picture that comes back must be within the limits and fully addressable.
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/core/picture_reader.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::string_view kExtensions[] = {".tga", ".wbmp", ".vda", ".bmp"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view extension = kExtensions[data[0] % std::size(kExtensions)];
  try {
    const quenby::AlphaPixels picture = quenby::ReadPicture(std::span(data + 1, size - 1), extension);
    Check(picture.Width() > 0 && picture.Width() <= quenby::kMaxPictureSide);
    Check(picture.Height() > 0 && picture.Height() <= quenby::kMaxPictureSide);
    Check(picture.Bytes().size() == picture.View().ImageSize());
    // Touch the last pixel so a wrong size shows under AddressSanitizer.
    Check(picture.View().Pixel(picture.Width() - 1, picture.Height() - 1)[3] <= 255);
  } catch (const quenby::PictureError&) {
  }
  return 0;
}
