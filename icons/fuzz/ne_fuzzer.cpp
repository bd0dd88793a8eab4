// libFuzzer target: any bytes as an icon library or 16-bit module through the
// NE reader and the one group copy. It must never read outside the bytes it
// is given (the sanitizers watch), its verdict must explain itself, and a
// group that is read must make a whole .ico file.
#include <cstdint>
#include <span>

#include "icons/core/ne_module.h"
#include "icons/fuzz/module_icons_check.h"

using namespace quenby::icons;
using quenby::icons::fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const NeModule module = ReadNeModule(file);
  Check((module.verdict == ModuleVerdict::Damaged) != module.problem.empty());
  if (module.verdict == ModuleVerdict::NotAModule) Check(module.types.empty());
  for (const NeResourceType& type : module.types) {
    for (const NeResource& resource : type.resources) {
      Check(resource.dataOffset <= size && resource.dataLength <= size - resource.dataOffset);
    }
  }
  for (const NeResourceKey& name : NeGroupIconNames(module)) {
    Check(FindNeResource(module, kGroupIconResourceType, name) != nullptr);
    const GroupIcon group = ReadNeGroupIcon(file, module, name);
    if (group.problem.empty()) fuzzing::CheckGroup(group, size);
  }
  fuzzing::CheckModuleIcons(file);
  return 0;
}
