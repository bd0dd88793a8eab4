#include "imaging/core/pixel_view.h"

#include <new>

namespace quenby::imaging {

AlphaPixels::AlphaPixels(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return;
  // 64-bit product: a size that does not fit the address space is refused, not wrapped.
  const std::uint64_t size = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
  if (size > bytes_.max_size()) throw std::bad_alloc();
  bytes_.assign(static_cast<std::size_t>(size), 0);
  width_ = width;
  height_ = height;
}

}  // namespace quenby::imaging
