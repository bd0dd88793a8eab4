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
// The picture stands on whole pixel rows: no faded first row.
imaging::AlphaPixels MakeIconImage(const imaging::ConstPixelView& source, int width, int height);

// True when every pixel of the picture's outer 1-pixel border has the colour
// (blue, green, red) of its top-left pixel: a plain background around the
// picture, which the icon creator makes transparent unless told otherwise. A
// photo, whose top-left colour is one colour of many, is left opaque.
bool BorderIsOneColour(const imaging::ConstPixelView& picture);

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

// What becomes of an icon file that exists already.
enum class ExistingIcon {
  AddTo,    // the chosen sizes replace its images of those sizes; the rest stay
  Replace,  // a new icon of only the chosen sizes takes its place
};

// Makes the whole icon and writes it, added to the output file's icon when
// that exists and `existing` says so. The file is replaced only by a complete new icon: a file that is not
// an icon, a size that cannot be made or a failed write leaves it as it was.
// A failed write is explained by whyNotWritten (the system's reason), or by
// the icon library's own words when that has none.
WriteIconResult WriteIconFile(const imaging::ConstPixelView& source, const IconSizeChoice& choice,
                              const std::filesystem::path& output, ExistingIcon existing = ExistingIcon::AddTo,
                              const std::function<std::string()>& whyNotWritten = {});

}  // namespace quenby::creator
