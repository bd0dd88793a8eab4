#include "locker/core/secret_buffer.h"

namespace quenby::locker {

void WipeMemory(void* data, std::size_t bytes) {
  // Through a volatile pointer, so the stores cannot be dropped as dead.
  volatile unsigned char* bytesToWipe = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) bytesToWipe[i] = 0;
}

}  // namespace quenby::locker
