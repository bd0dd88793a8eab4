// libFuzzer target: any bytes as a module file through the check that runs
// before the system's loader. It must never read outside the bytes it is given
// (the sanitizers watch), and its verdict must explain itself.
#include <cstdint>
#include <span>

#include "icons/core/module_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quenby::ModuleCheck check = quenby::CheckModule(std::span<const std::uint8_t>(data, size));
  const bool damaged = check.verdict == quenby::ModuleVerdict::Damaged;
  if (damaged == check.problem.empty()) __builtin_trap();
  return 0;
}
