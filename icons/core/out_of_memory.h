#pragma once
// Running out of memory in the icon classes raises ObjectError number 7
// "Out of memory" in place of std::bad_alloc, so callers catch one error type.
#include <cstdint>
#include <new>
#include <string_view>

#include "platform/core/error.h"

namespace quenby::icons {

inline constexpr std::int32_t kErrorOutOfMemory = 7;

inline ObjectError OutOfMemoryError(std::string_view className) {
  return ObjectError(kErrorOutOfMemory, "Out of memory", ErrorSource(className));
}

// Runs a public operation of the class `className`.
template <typename Operation>
auto GuardMemory(std::string_view className, Operation operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryError(className);
  }
}

}  // namespace quenby::icons
