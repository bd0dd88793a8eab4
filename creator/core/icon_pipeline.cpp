#include "creator/core/icon_pipeline.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "imaging/core/alpha_pixels.h"
#include "imaging/core/alpha_resample.h"
#include "imaging/core/png_writer.h"
#include "platform/core/error.h"

namespace quenby::creator {
namespace {

constexpr std::string_view kWritten = "Your icon has been written out to \r\n";
constexpr std::string_view kWriteFailed = "Failed to write the icon to disk.";

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

WriteIconResult Failed(std::string_view reason) {
  return {WriteIconOutcome::Failed, std::string(kWriteFailed) + "\r\n" + std::string(reason)};
}

// The AND mask of an image: a pixel less than half opaque is marked
// transparent (bit set), so that whatever draws the icon without its alpha
// channel (image lists without alpha, displays below 32 bits, some drag
// images) still leaves its background showing. Rows in the image's memory
// order, the leftmost pixel in the highest bit, each row padded to 4 bytes.
std::vector<std::uint8_t> MaskFromAlpha(const imaging::ConstPixelView& image) {
  const std::size_t rowBytes = static_cast<std::size_t>((image.width + 31) / 32) * 4;
  std::vector<std::uint8_t> mask(rowBytes * static_cast<std::size_t>(image.height), 0);
  for (std::int32_t r = 0; r < image.height; ++r) {
    std::uint8_t* row = mask.data() + static_cast<std::size_t>(r) * rowBytes;
    for (std::int32_t x = 0; x < image.width; ++x) {
      if (image.Pixel(x, r)[3] < 128) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return mask;
}

}  // namespace

namespace {

// The resampler rounds the scaled height up: when the source's proportions do
// not give a whole number of rows, its top row is only partly covered and
// comes out faded (alpha 170 for two thirds), a faint line along the top of a
// letterboxed photo. The picture is put on whole rows instead: a row less
// than half covered goes, one at least half covered is made as opaque as the
// picture under it. Returns the number of rows to keep.
std::int32_t SettleTopRow(const imaging::PixelView& scaled, const imaging::ConstPixelView& source) {
  const std::int64_t units = std::int64_t{scaled.width} * source.height;  // the exact height times source.width
  const std::int64_t covered = units % source.width;                      // of the top row, in the same units
  if (covered == 0 || scaled.height != units / source.width + 1 || scaled.width > source.width) return scaled.height;
  if (2 * covered < source.width && scaled.height > 1) return scaled.height - 1;
  // What the reduction gives an opaque pixel of that row: the mean alpha
  // over its square, rounded.
  const std::int64_t opaque = (510 * covered + source.width) / (2 * std::int64_t{source.width});
  if (opaque <= 0) return scaled.height;
  for (std::int32_t x = 0; x < scaled.width; ++x) {
    std::uint8_t& alpha = scaled.Pixel(x, scaled.height - 1)[3];
    alpha = alpha >= opaque ? 255 : static_cast<std::uint8_t>((alpha * 255 + opaque / 2) / opaque);
  }
  return scaled.height;
}

}  // namespace

imaging::AlphaPixels MakeIconImage(const imaging::ConstPixelView& source, int width, int height) {
  // Scaled to the image's width, or to its height when the source is the
  // taller of the two: the resampler rounds the height up, so a width rounded
  // down keeps it within the image.
  std::int64_t scaledWidth = width;
  if (source.width > 0 && std::int64_t{source.height} * width > std::int64_t{height} * source.width) {
    scaledWidth = std::max<std::int64_t>(1, std::int64_t{height} * source.width / source.height);
  }
  imaging::AlphaPixels scaled = imaging::AlphaResample(source, static_cast<int>(scaledWidth));
  imaging::PixelView content = scaled.View();
  content.height = SettleTopRow(content, source);
  imaging::AlphaPixels image(width, height);
  // Centred, the odd column left over at the right and the odd row at the top;
  // the rest stays transparent.
  CopyTo(content, image.View(), (width - content.width) / 2, (height - content.height) / 2, -1, -1);
  return image;
}

bool BorderIsOneColour(const imaging::ConstPixelView& picture) {
  if (picture.Empty()) return false;
  const std::uint8_t* corner = picture.Pixel(0, picture.height - 1);
  auto same = [corner](const std::uint8_t* p) { return p[0] == corner[0] && p[1] == corner[1] && p[2] == corner[2]; };
  for (std::int32_t x = 0; x < picture.width; ++x) {
    if (!same(picture.Pixel(x, 0)) || !same(picture.Pixel(x, picture.height - 1))) return false;
  }
  for (std::int32_t r = 0; r < picture.height; ++r) {
    if (!same(picture.Pixel(0, r)) || !same(picture.Pixel(picture.width - 1, r))) return false;
  }
  return true;
}

void AddIconImage(icons::IconFile& icon, int index, const imaging::ConstPixelView& source, int width, int height) {
  const imaging::AlphaPixels image = MakeIconImage(source, width, height);
  icon.SetImageBits(index, image.Bytes().data());
  icon.SetMaskBits(index, MaskFromAlpha(image.View()).data());
}

void AddIconImages(icons::IconFile& icon, const imaging::ConstPixelView& source, const std::vector<IconSize>& sizes) {
  for (const IconSize& size : sizes) {
    if (size.width > 255 || size.height > 255) {
      icon.SetPngImage(size.width, size.height,
                       imaging::EncodePng(MakeIconImage(source, size.width, size.height).View()));
      continue;
    }
    int index = icon.IconIndex(size.width, size.height, 32);
    if (index == 0) index = icon.AddImages(size.width, size.height, 32);
    AddIconImage(icon, index, source, size.width, size.height);
  }
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !error;
}

WriteIconResult WriteIconFile(const imaging::ConstPixelView& source, const IconSizeChoice& choice,
                              const std::filesystem::path& output, ExistingIcon existing,
                              const std::function<std::string()>& whyNotWritten) {
  const auto sizes = ChosenSizes(choice);
  if (!sizes) return {WriteIconOutcome::Refused, std::string(kCustomSizeRefused)};
  if (sizes->empty()) return {WriteIconOutcome::Refused, "Choose at least one icon size."};

  icons::IconFile icon;
  if (existing == ExistingIcon::AddTo && FileExists(output)) {
    bool loaded = false;
    try {
      loaded = icon.LoadIcon(output);
    } catch (const ObjectError&) {
      loaded = false;
    }
    if (!loaded) {
      return Failed(PathText(output) + " is not an icon file. It was left unchanged.");
    }
  }
  try {
    AddIconImages(icon, source, *sizes);
  } catch (const ObjectError& e) {
    return Failed("The icon images could not be made: " + e.Description());
  } catch (const std::bad_alloc&) {
    return Failed("The icon images could not be made: out of memory.");
  }
  // SaveIcon replaces the file in one step: a failure leaves the old icon as it was.
  try {
    icon.SaveIcon(output);
  } catch (const ObjectError& e) {
    std::string reason = whyNotWritten ? whyNotWritten() : std::string();
    return Failed(reason.empty() ? e.Description() : reason);
  }
  return {WriteIconOutcome::Written, std::string(kWritten) + PathText(output)};
}

}  // namespace quenby::creator
