#pragma once
// The area path of the resampler (resample_paths.h) one target row at a time,
// for a caller that holds only the source rows a target row needs
// (row_reducer.h). Rows are in memory order, as PixelView counts them.
#include <cstdint>
#include <functional>
#include <memory>

#include "imaging/core/pixel_view.h"

namespace quenby::imaging {

class AreaResampler {
 public:
  // Source row `first` (memory order); the rows after it follow `stride` bytes apart.
  using RowsAt = std::function<const std::uint8_t*(std::int32_t first)>;

  // A source of width x height into the target, which has the resampled size.
  AreaResampler(std::int32_t width, std::int32_t height, const PixelView& target);
  ~AreaResampler();
  AreaResampler(const AreaResampler&) = delete;
  AreaResampler& operator=(const AreaResampler&) = delete;

  // The source rows [FirstRow, EndRow) under target row dy.
  std::int32_t FirstRow(std::int32_t dy) const;
  std::int32_t EndRow(std::int32_t dy) const;
  // Writes target row dy from its source rows.
  void WriteRow(std::int32_t dy, const RowsAt& rows, std::size_t stride);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quenby::imaging
