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
  const quenby::ModuleCheck whole = quenby::CheckModule(file);
  const quenby::ModuleCheck icons = quenby::CheckModule(file, kIconTypes);
  for (const quenby::ModuleCheck& check : {whole, icons}) {
    Check((check.verdict == quenby::ModuleVerdict::Damaged) != check.problem.empty());
  }
  if (whole.verdict == quenby::ModuleVerdict::Sound) Check(icons.verdict == quenby::ModuleVerdict::Sound);
  return 0;
}
