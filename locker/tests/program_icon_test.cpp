// The icon Cloister.exe ships: sizes drawn for small use, and the 256-pixel
// image as a PNG of 8 bits per channel, as the shell reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>

#include "locker/tests/cloister_testing.h"
#include "locker/win/resource_ids.h"
#include "platform/win/handles.h"

namespace quenby::locker::testing {
namespace {

#pragma pack(push, 2)
// The 2-byte packing matters for the size: the fields take 4 + 4 + 4 + 2 = 14 bytes, as in the
// stored table. With default alignment the struct would be padded to 16, and the loop below would
// read the second entry two bytes too late.
struct GroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

// The view points into the module's own mapping and copies nothing, so it must not be used after
// the module is released. A resource that isn't found gives an empty view.
std::string_view ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found)};
}

TEST(ProgramIcon, SmallSizesAndAn8BitPngAt256) {
  Module exe(LoadLibraryExW(CloisterExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  ASSERT_TRUE(exe);
  const std::string_view group = ResourceBytes(exe.get(), RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_PROGRAM));
  ASSERT_GE(group.size(), 6u);
  WORD count = 0;
  std::memcpy(&count, group.data() + 4, sizeof(count));
  ASSERT_GE(group.size(), 6u + count * sizeof(GroupEntry));
  std::map<int, std::string_view> images;  // by width, 0 meaning 256
  for (WORD i = 0; i < count; ++i) {
    GroupEntry entry{};
    std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupEntry), sizeof(entry));
    EXPECT_EQ(entry.bitCount, 32) << "width " << int(entry.width);
    // If two entries share a width, the later one replaces the earlier.
    images[entry.width] = ResourceBytes(exe.get(), RT_ICON, MAKEINTRESOURCEW(entry.id));
  }
  for (int size : {16, 24, 32, 48, 0}) EXPECT_TRUE(images.count(size)) << "size " << size;
  const std::string_view large = images[0];
  // A PNG opens with an 8-byte signature, a 4-byte length, a 4-byte chunk type and two 4-byte
  // dimensions. That makes 24 bytes, so bit depth is at offset 24 and colour type at 25. A missing
  // image is an empty view and stops here, before the indexing.
  ASSERT_GE(large.size(), 26u);
  EXPECT_EQ(large.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(large[24], 8) << "bits per channel";
  EXPECT_EQ(large[25], 6) << "RGBA";
}

}  // namespace
}  // namespace quenby::locker::testing
