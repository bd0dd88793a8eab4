// libFuzzer target: any bytes as a .ico file through the portable icon model.
// Load, read every property, copy rows in and out, clone, remove, add, save,
// and check that what was saved loads back as the same icon.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "icons/core/icon_file.h"
#include "platform/core/error.h"

namespace {

// The loader reads files; a memory-backed folder keeps each input cheap.
const std::string& ScratchPath(const char* name) {
  static const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  static const std::string base = folder + "/quenby-ico-fuzz-" + std::to_string(getpid());
  static std::string paths[2] = {base + "-in.ico", base + "-out.ico"};
  return name[0] == 'i' ? paths[0] : paths[1];
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void ExerciseImages(quenby::icons::IconFile& icon) {
  for (int n = 1; n <= icon.ImageCount(); ++n) {
    Check(icon.ImageColourCount(n) >= 1);
    Check(icon.ImageSize(n) == icon.ImageData(n).size());
    const int first = icon.IconIndex(icon.ImageWidth(n), icon.ImageHeight(n), icon.Entry(n).wBitCount);
    Check(first >= 1 && first <= n);
    Check(icon.ImageHasAlphaChannel(n) == (icon.Entry(n).wBitCount > 24));
    if (const auto layout = icon.ImageLayoutOf(n)) {
      Check(layout->colourOffset + layout->colourLength <= icon.ImageSize(n));
      Check(layout->maskOffset + layout->maskLength <= icon.ImageSize(n));
      // The rows the caller hands over; they are at most the block's size.
      std::vector<std::uint8_t> rows(std::max(layout->colourLength, layout->maskLength), 0xA5);
      icon.SetImageBits(n, rows.data());
      icon.SetMaskBits(n, rows.data());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& in = ScratchPath("in");
  const std::string& out = ScratchPath("out");
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  quenby::icons::IconFile icon;
  try {
    if (!icon.LoadIcon(in)) {
      Check(icon.ImageCount() == 0);
      return 0;
    }
  } catch (const quenby::ObjectError&) {
    Check(icon.ImageCount() == 0);
    return 0;
  }
  ExerciseImages(icon);

  quenby::icons::IconFile copy;
  icon.CloneTo(copy);
  try {
    copy.SaveIcon(out);
    quenby::icons::IconFile reloaded;
    Check(reloaded.LoadIcon(out));
    Check(reloaded.ImageCount() == copy.ImageCount());
    for (int n = 1; n <= copy.ImageCount(); ++n) {
      Check(reloaded.Entry(n) == copy.Entry(n));
      Check(std::ranges::equal(reloaded.ImageData(n), copy.ImageData(n)));
    }
  } catch (const quenby::ObjectError&) {
  }

  copy.RemoveImage(1);
  if (copy.ImageCount() > 1) copy.RemoveImage(copy.ImageCount());
  try {
    copy.AddImages(16, 16, 32);
    copy.AddImage(16, 16, 16);
  } catch (const quenby::ObjectError&) {
  }
  ExerciseImages(copy);
  return 0;
}
