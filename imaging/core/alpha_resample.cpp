#include "imaging/core/alpha_resample.h"

#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "platform/core/error.h"

namespace quenby {
namespace {

constexpr int kAlpha = 3;

[[noreturn]] void Fail(std::string description) {
  // 5: "Invalid procedure call or argument", the number the class's callers know.
  throw ObjectError(5, std::move(description), ErrorSource("cDIBSection"));
}

void BlockResample(const ConstPixelView& source, const PixelView& target) {
  const std::int32_t bx = source.width / target.width;
  const std::int32_t by = source.height / target.height;
  const std::int64_t blockArea = std::int64_t{bx} * by;
  for (std::int32_t dy = 0; dy < target.height; ++dy) {
    for (std::int32_t dx = 0; dx < target.width; ++dx) {
      std::int64_t alphaSum = 0, count = 0;
      std::int64_t colourSum[3] = {0, 0, 0};
      for (std::int32_t r = dy * by; r < dy * by + by; ++r) {
        const std::uint8_t* p = source.Pixel(dx * bx, r);
        for (std::int32_t i = 0; i < bx; ++i, p += 4) {
          const unsigned a = p[kAlpha];
          alphaSum += a;
          if (a == 0) continue;
          ++count;
          for (int c = 0; c < 3; ++c) colourSum[c] += p[c] * a / 255;
        }
      }
      std::uint8_t* out = target.Pixel(dx, dy);
      out[kAlpha] = static_cast<std::uint8_t>(alphaSum / blockArea);
      if (count > 0) {
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(colourSum[c] / count);
      }
    }
  }
}

// Where one source column (or row) lands: the first target column, whether
// its scaled square reaches into the next one, and the share that stays.
struct AxisStep {
  std::int32_t first = 0;
  bool split = false;
  float share = 1.0f;
};

AxisStep ScaledStep(std::int64_t index, std::int32_t newWidth, std::int32_t width, float scale) {
  AxisStep step;
  const float f = static_cast<float>(static_cast<double>(newWidth * index) / width);
  step.first = static_cast<std::int32_t>(std::floor(f));
  const double end = static_cast<double>(f) + static_cast<double>(scale);
  const double next = static_cast<double>(step.first) + 1;
  step.split = end > next;
  step.share = static_cast<float>(1 - (end - next) / scale);
  return step;
}

// Nearest integer, halves to even: adding and removing 1.5 x 2^52 leaves the
// value rounded by the current (to-nearest-even) mode. Exact below 2^51.
inline std::int64_t RoundHalfEven(double value) {
  constexpr double kShift = 6755399441055744.0;
  return static_cast<std::int64_t>((value + kShift) - kShift);
}

class AreaAccumulator {
 public:
  AreaAccumulator(std::int32_t columns, std::int32_t rows)
      : rows_(rows), cells_(static_cast<std::size_t>(columns) * rows * 4, 0) {}

  std::int64_t* Cell(std::int32_t column, std::int32_t row) {
    return &cells_[(static_cast<std::size_t>(column) * rows_ + row) * 4];
  }

  static void AddWhole(std::int64_t* cell, const std::uint8_t* p) {
    if (p[kAlpha] != 0) {
      cell[0] += p[0];
      cell[1] += p[1];
      cell[2] += p[2];
    }
    cell[kAlpha] += p[kAlpha];
  }

  static void AddWeighted(std::int64_t* cell, const std::uint8_t* p, float weight) {
    const double w = weight;
    if (p[kAlpha] != 0) {
      for (int c = 0; c < 3; ++c) cell[c] = RoundHalfEven(p[c] * w + static_cast<double>(cell[c]));
    }
    cell[kAlpha] = RoundHalfEven(p[kAlpha] * w + static_cast<double>(cell[kAlpha]));
  }

 private:
  std::int32_t rows_;
  std::vector<std::int64_t> cells_;
};

// One source column, bottom row first, into the accumulators.
void AddColumn(AreaAccumulator& accumulator, const AxisStep& col, const std::uint8_t* p, std::size_t stride,
               const std::vector<AxisStep>& rows) {
  const double wx = col.share;
  for (const AxisStep& row : rows) {
    std::int64_t* cell = accumulator.Cell(col.first, row.first);
    std::int64_t* right = accumulator.Cell(col.first + 1, row.first);
    if (col.split && row.split) {
      const double wy = row.share;
      AreaAccumulator::AddWeighted(cell, p, static_cast<float>(wx * wy));
      AreaAccumulator::AddWeighted(right, p, static_cast<float>((1 - wx) * wy));
      AreaAccumulator::AddWeighted(cell + 4, p, static_cast<float>(wx * (1 - wy)));
      AreaAccumulator::AddWeighted(right + 4, p, static_cast<float>((1 - wx) * (1 - wy)));
    } else if (col.split) {
      AreaAccumulator::AddWeighted(cell, p, col.share);
      AreaAccumulator::AddWeighted(right, p, static_cast<float>(1 - wx));
    } else if (row.split) {
      AreaAccumulator::AddWeighted(cell, p, row.share);
      AreaAccumulator::AddWeighted(cell + 4, p, static_cast<float>(1 - static_cast<double>(row.share)));
    } else {
      AreaAccumulator::AddWhole(cell, p);
    }
    p += stride;
  }
}

void AreaResample(const ConstPixelView& source, const PixelView& target) {
  const std::int32_t W = source.width, newW = target.width;
  const float scale = static_cast<float>(static_cast<double>(newW) / W);
  // Rows depend only on y: work them out once. The vertical scale is the
  // horizontal one.
  std::vector<AxisStep> rows(static_cast<std::size_t>(source.height));
  for (std::int32_t y = 0; y < source.height; ++y) rows[y] = ScaledStep(y, newW, W, scale);

  // One column and one row past the target take contributions that fall just
  // beyond its edge; one more of each guards against an index that single
  // precision rounds up to the target's edge on very large pictures.
  AreaAccumulator accumulator(newW + 2, target.height + 2);

  // Columns outer, rows inner: the order of the rounded additions is part of the result.
  for (std::int32_t x = 0; x < W; ++x) {
    AddColumn(accumulator, ScaledStep(x, newW, W, scale), source.Pixel(x, 0), source.BytesPerScanLine(), rows);
  }

  for (std::int32_t dy = 0; dy < target.height; ++dy) {
    for (std::int32_t dx = 0; dx < newW; ++dx) {
      const std::int64_t* cell = accumulator.Cell(dx, dy);
      std::uint8_t* out = target.Pixel(dx, dy);
      for (int b = 0; b < 4; ++b) {
        const std::int64_t v = ((cell[b] * newW) / W * newW) / W;
        out[b] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
      }
    }
  }
}

}  // namespace

ResampleSize ResampledSize(std::int32_t width, std::int32_t height, std::int32_t newWidth) {
  if (newWidth < 1) Fail("The new width must be at least 1 pixel.");
  if (width <= 0 || height <= 0) Fail("The picture to resample is empty.");
  const std::int64_t t = std::int64_t{newWidth} * height;
  const std::int64_t newHeight = t / width + (t % width != 0 ? 1 : 0);
  if (newHeight > std::numeric_limits<std::int32_t>::max() / 4 / newWidth) {
    Fail("The resampled picture would be too large.");
  }
  return {newWidth, static_cast<std::int32_t>(newHeight)};
}

void ResampleInto(const ConstPixelView& source, const PixelView& target) {
  const ResampleSize size = ResampledSize(source.Empty() ? 0 : source.width, source.height, target.width);
  if (target.bits == nullptr || target.width != size.width || target.height != size.height) {
    Fail("The target picture does not have the resampled size.");
  }
  const bool wholeBlocks = source.height % target.height == 0 && source.width % target.width == 0;
  try {
    if (wholeBlocks) {
      BlockResample(source, target);
    } else {
      AreaResample(source, target);
    }
  } catch (const std::bad_alloc&) {
    // The area path's accumulators for a large enlargement.
    throw ObjectError(7, "Out of memory", ErrorSource("cDIBSection"));
  }
}

AlphaPixels AlphaResample(const ConstPixelView& source, std::int32_t newWidth) {
  const ResampleSize size = ResampledSize(source.Empty() ? 0 : source.width, source.height, newWidth);
  AlphaPixels target(size.width, size.height);
  ResampleInto(source, target.View());
  return target;
}

}  // namespace quenby
