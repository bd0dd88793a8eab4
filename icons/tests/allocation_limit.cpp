/*
 * Replaces the program's global operator new and delete with malloc and free behind one
 * process-wide atomic threshold, which an AllocationLimit lowers in its constructor and raises
 * back to the largest size_t in its destructor.
 */
#include "icons/tests/allocation_limit.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace quenby::testing {
namespace {
std::atomic<std::size_t> g_limit{std::numeric_limits<std::size_t>::max()};
}  // namespace

AllocationLimit::AllocationLimit(std::size_t bytes) { g_limit = bytes; }
AllocationLimit::~AllocationLimit() { g_limit = std::numeric_limits<std::size_t>::max(); }

}  // namespace quenby::testing

void* operator new(std::size_t size) {
  if (size >= quenby::testing::g_limit) throw std::bad_alloc();
  // malloc(0) may return null, so a zero-byte request asks for one byte and is not mistaken for a
  // failure.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
