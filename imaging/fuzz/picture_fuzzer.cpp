// libFuzzer target: any bytes as a picture file of every format we read. The
// first byte picks the extension (for the formats known by name only); a
// picture that comes back must be within the limits and fully addressable,
// must survive the editor's tools, and must read back unchanged from the
// bitmap the editor saves.
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/core/alpha_pixels.h"
#include "imaging/core/bmp_writer.h"
#include "imaging/core/picture_reader.h"
#include "imaging/core/picture_tools.h"
#include "imaging/core/working_copy.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::string_view kExtensions[] = {".tga", ".wbmp", ".vda", ".bmp"};
constexpr std::int32_t kReducedSide = 16;

void ExerciseTools(const quenby::imaging::AlphaPixels& picture) {
  // A bitmap whose alpha bytes are all zero reads as opaque (old writers
  // leave them zero); everything else comes back byte for byte.
  const auto saved = quenby::imaging::EncodeBmp(picture.View(), quenby::imaging::BmpDepthFor(picture.View()));
  const quenby::imaging::AlphaPixels reread = quenby::imaging::ReadPicture(saved, ".bmp");
  Check(reread.Bytes().size() == picture.Bytes().size());
  const bool allClear = quenby::imaging::AreAllAlphaBytesZero(picture.View());
  for (std::size_t i = 0; i < picture.Bytes().size(); ++i) {
    Check(reread.Bytes()[i] == (allClear && i % 4 == 3 ? 255 : picture.Bytes()[i]));
  }
  quenby::imaging::AlphaPixels turned = quenby::imaging::RotatePicture(picture.View(), 90);
  Check(turned.Width() == picture.Height() && turned.Height() == picture.Width());
  quenby::imaging::BlurPicture(turned.View());
  quenby::imaging::SharpenPicture(turned.View());
  quenby::imaging::MakeButton3D(turned.View(), 10, 10);
  const std::int32_t halfWidth = turned.Width() / 2, halfHeight = turned.Height() / 2;
  const quenby::imaging::AlphaPixels cropped = quenby::imaging::CropPicture(turned.View(), {1, 1, halfWidth, halfHeight});
  Check(cropped.Width() == (halfWidth > 0 && halfHeight > 0 ? halfWidth : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view extension = kExtensions[data[0] % std::size(kExtensions)];
  try {
    const quenby::imaging::AlphaPixels picture = quenby::imaging::ReadPicture(std::span(data + 1, size - 1), extension);
    Check(picture.Width() > 0 && picture.Width() <= quenby::imaging::kMaxPictureSide);
    Check(picture.Height() > 0 && picture.Height() <= quenby::imaging::kMaxPictureSide);
    Check(picture.Bytes().size() == picture.View().ImageSize());
    // Touch the last pixel so a wrong size shows under AddressSanitizer.
    Check(picture.View().Pixel(picture.Width() - 1, picture.Height() - 1)[3] <= 255);
    // Small pictures only, so the run stays fast.
    if (picture.Bytes().size() <= 256 * 1024) ExerciseTools(picture);
    // A file that reads whole reads reduced while decoding too, to the size
    // the working copy of the whole picture has.
    const quenby::imaging::AlphaPixels reduced =
        quenby::imaging::ReadPicture(std::span(data + 1, size - 1), extension, kReducedSide);
    const std::int32_t width = quenby::imaging::WorkingWidth(picture.Width(), picture.Height(), kReducedSide);
    Check(reduced.Width() == width || reduced.Width() == picture.Width());
    Check(reduced.Width() == picture.Width() ? reduced.Height() == picture.Height()
                                             : reduced.Height() <= kReducedSide || width == 1);
  } catch (const quenby::imaging::PictureError&) {
  }
  return 0;
}
