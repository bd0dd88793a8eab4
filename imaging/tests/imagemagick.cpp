/*
 * Moves whole files to and from memory in binary mode, so that no byte is translated on the way,
 * and takes ImageMagick's decoded pixels from the standard output of its convert command.
 */
#include "imaging/tests/imagemagick.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quenby::testing {

Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ImageMagickRgba(const std::filesystem::path& file) {
  return CommandOutput("convert " + Quoted(file.string() + "[0]") + " -auto-orient -depth 8 rgba:-");
}

}  // namespace quenby::testing
