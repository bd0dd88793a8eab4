#pragma once
// Makes memory run out on purpose: while an AllocationLimit lives, every
// allocation through operator new of at least `bytes` bytes throws
// std::bad_alloc. Smaller ones succeed, as they do once a failed large
// allocation has been given up. A test program that links allocation_limit.cpp
// has its operator new replaced for this.
#include <cstddef>

namespace quenby::testing {

class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t bytes);
  ~AllocationLimit();
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace quenby::testing
