#pragma once
// The engine of the icon creator: the source picture made into one 32-bit
// image with alpha for every chosen size, stored into an icon and written to
// the output file. Portable; the window and its working files are in
// creator/icon_creator_pipeline.h.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "creator/core/icon_sizes.h"
#include "icons/core/icon_file.h"
#include "imaging/core/pixel_view.h"

namespace quenby::creator {

// The whole source scaled to fit a width x height image, keeping its
// proportions, and centred on transparent pixels.
imaging::AlphaPixels MakeIconImage(const imaging::ConstPixelView& source, int width, int height);

// Makes the image for one size and stores it at `index`, with a mask that marks
// every pixel of alpha below 128 transparent.
void AddIconImage(icons::IconFile& icon, int index, const imaging::ConstPixelView& source, int width, int height);
// One image for every size: replaced in place when the icon has a 32-bit image
// of that size already, appended otherwise. An image wider or taller than 255
// pixels, which a bitmap image in an icon cannot be, is stored as a PNG.
void AddIconImages(icons::IconFile& icon, const imaging::ConstPixelView& source, const std::vector<IconSize>& sizes);

bool FileExists(const std::filesystem::path& path);

enum class WriteIconOutcome {
  Written,
  Refused,  // the custom size is not valid: nothing was touched, page 1 stays
  Failed,
};

struct WriteIconResult {
  WriteIconOutcome outcome;
  std::string message;  // the text of page 2, or the refusal
};

// Makes the whole icon and writes it, merged into the output file when that
// exists. The file is replaced only by a complete new icon: a file that is not
// an icon, a size that cannot be made or a failed write leaves it as it was.
// A failed write is explained by whyNotWritten (the system's reason), or by
// the icon library's own words when that has none.
WriteIconResult WriteIconFile(const imaging::ConstPixelView& source, const IconSizeChoice& choice,
                              const std::filesystem::path& output,
                              const std::function<std::string()>& whyNotWritten = {});

}  // namespace quenby::creator
