// libFuzzer target: any bytes as an NE module (an icon library or a 16-bit
// module) through the NE reader, and every group it lists through the .ico
// builder. Nothing may read outside the bytes (the sanitizers watch), a
// verdict must explain itself, and a group that is read must make a whole
// .ico file no larger than twice the module.
#include <cstdint>
#include <span>

#include "icons/core/ne_module.h"

namespace {

using namespace quenby::icons;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckGroup(const NeGroupIcon& group, std::size_t moduleSize) {
  Check(group.entries.size() == static_cast<std::size_t>(group.header.idCount));
  Check(group.images.size() == group.entries.size());
  const std::vector<std::uint8_t> ico = IcoFileBytes(group);
  std::uint64_t imageBytes = 0;
  for (std::size_t i = 0; i < group.entries.size(); ++i) {
    const IconDirEntry written = ReadIconDirEntry(ico.data() + kIconDirSize + i * kIconDirEntrySize);
    Check(written == group.entries[i]);
    Check(group.images[i].size() == written.dwBytesInRes && written.dwBytesInRes != 0);
    Check(written.dwImageOffset == kIconDirSize + group.entries.size() * kIconDirEntrySize + imageBytes);
    imageBytes += written.dwBytesInRes;
  }
  Check(ico.size() == kIconDirSize + group.entries.size() * kIconDirEntrySize + imageBytes);
  Check(imageBytes <= 2 * std::uint64_t{moduleSize});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const NeModule module = ReadNeModule(file);
  Check((module.verdict == ModuleVerdict::Damaged) != module.problem.empty());
  if (module.verdict != ModuleVerdict::Sound) {
    Check(module.types.empty());
    return 0;
  }
  for (const NeResourceType& type : module.types) {
    for (const NeResource& resource : type.resources) {
      Check(resource.dataOffset <= size && resource.dataLength <= size - resource.dataOffset);
    }
  }
  for (const NeResourceKey& name : NeGroupIconNames(module)) {
    Check(FindNeResource(module, kGroupIconResourceType, name) != nullptr);
    const NeGroupIcon group = ReadNeGroupIcon(file, module, name);
    if (group.problem.empty()) CheckGroup(group, size);
  }
  return 0;
}
