#pragma once
// Running ImageMagick from the Linux tree's tests: it writes the sample files
// in every format and decodes them to the pixels our readers must give.
#include <filesystem>

#include "platform/testing/command_output.h"

namespace quenby::testing {

Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// ImageMagick's reading of a file: 8-bit RGBA, rows top-down, the first picture
// of the file only (a Photoshop file holds its layers too). ImageMagick keeps the
// origin that Targa files give as a tag; -auto-orient applies it.
Bytes ImageMagickRgba(const std::filesystem::path& file);

}  // namespace quenby::testing
