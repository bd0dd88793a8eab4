#pragma once
// A root's number (0x80000000 ...) as the predefined HKEY it stands for; the
// system sign-extends them on 64-bit builds.
#include <windows.h>

#include <cstdint>

namespace quenby::desktop {

inline HKEY RootKeyHandle(std::uint32_t root) {
  return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<std::int32_t>(root)));
}

}  // namespace quenby::desktop
