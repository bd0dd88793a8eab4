// libFuzzer target: any bytes as a module file through the check that runs
// before the system's loader and through the reader of its icons. Neither
// may read outside the bytes it is given (the sanitizers watch), each verdict
// must explain itself, checking only the icon types never finds fault with a
// module the whole check passes, and every group read makes a whole icon.
#include <cstdint>
#include <span>

#include "icons/core/module_check.h"
#include "icons/fuzz/module_icons_check.h"

using quenby::icons::fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint32_t kIconTypes[] = {3, 14};
  const std::span<const std::uint8_t> file(data, size);
  const quenby::icons::ModuleCheck whole = quenby::icons::CheckModule(file);
  const quenby::icons::ModuleCheck icons = quenby::icons::CheckModule(file, kIconTypes);
  for (const quenby::icons::ModuleCheck& check : {whole, icons}) {
    Check((check.verdict == quenby::icons::ModuleVerdict::Damaged) != check.problem.empty());
  }
  if (whole.verdict == quenby::icons::ModuleVerdict::Sound) Check(icons.verdict == quenby::icons::ModuleVerdict::Sound);
  quenby::icons::fuzzing::CheckModuleIcons(file);
  return 0;
}
