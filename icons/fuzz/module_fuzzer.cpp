// libFuzzer target: any bytes as a module file through the check that runs
// before the system's loader. It must never read outside the bytes it is given
// (the sanitizers watch), its verdict must explain itself, and checking only
// the icon types never finds fault with a module the whole check passes.
#include <cstdint>
#include <span>

#include "icons/core/module_check.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint32_t kIconTypes[] = {3, 14};
  const std::span<const std::uint8_t> file(data, size);
  const quenby::icons::ModuleCheck whole = quenby::icons::CheckModule(file);
  const quenby::icons::ModuleCheck icons = quenby::icons::CheckModule(file, kIconTypes);
  for (const quenby::icons::ModuleCheck& check : {whole, icons}) {
    Check((check.verdict == quenby::icons::ModuleVerdict::Damaged) != check.problem.empty());
  }
  if (whole.verdict == quenby::icons::ModuleVerdict::Sound) Check(icons.verdict == quenby::icons::ModuleVerdict::Sound);
  return 0;
}
