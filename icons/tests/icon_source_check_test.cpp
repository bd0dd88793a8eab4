// Which icons of which files the system's icon extraction may be asked for:
// only those whose file and images pass our checks.
#include "icons/win/icon_source_check.h"

#include <gtest/gtest.h>

#include "icons/tests/ico_bytes.h"
#include "icons/tests/module_bytes.h"
#include "platform/testing/test_paths.h"

namespace quenby::icons {
namespace {

using testing::Bytes;

std::filesystem::path Data(const char* name) {
  return quenby::testing::BinaryPath(std::string("icons/tests/data/") + name);
}

TEST(IconSourceCheckTest, OnlyIconsWhoseFileAndImagesPassMayBeExtracted) {
  quenby::testing::TempFolder temp;
  const Bytes module = testing::ReadFile(Data("icons_test_module.dll"));
  const auto cut = temp / "cut.dll";
  testing::WriteFile(cut, Bytes(module.begin(), module.begin() + static_cast<std::ptrdiff_t>(
                                                                     testing::MapModule(module).resourceRoot + 20)));
  // A .ico file whose one image claims 32 bits over its 4-bit rows.
  Bytes lying = testing::ReadFile(Data("lying_bits.bin"));
  const auto lyingIco = temp / "lying.ico";
  testing::WriteFile(lyingIco, testing::IcoFile({{{16, 16, 0, 0, 1, 32, 0, 0}, lying}}));
  const auto text = temp / "notes.txt";
  testing::WriteFile(text, {'n', 'o'});

  struct Case {
    std::filesystem::path file;
    int index;
    bool may;
  };
  const std::filesystem::path good = Data("icons_test_module.dll");
  const std::filesystem::path bad = Data("icons_bad_images_module.dll");
  const std::vector<Case> cases = {
      {good, 0, true},  // the named group, listed first
      {good, 3, true},
      {good, 4, false},  // past the last group
      {good, -101, true},
      {good, -7, false},
      {good, -1, true},
      // Group 1 is sound; 2 holds a lying image beside a sound one; 3 to 6 lie.
      {bad, 0, true},
      {bad, 1, false},
      {bad, 2, false},
      {bad, 3, false},
      {bad, 4, false},
      {bad, 5, false},
      {bad, -1, true},
      {bad, -2, false},
      {cut, 0, false},
      {cut, -1, false},
      {Data("alpha.ico"), 0, true},  // a bitmap and a PNG image
      {lyingIco, 0, false},
      {text, 0, false},
      {temp / "missing.dll", 0, false},
      {L"shell32.dll", 0, true},  // found on the search path, as the system finds it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemMayExtractIcon(c.file, c.index), c.may) << c.file << " index " << c.index;
  }
}

}  // namespace
}  // namespace quenby::icons
