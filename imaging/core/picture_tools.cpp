/*
 * Edits pictures of four bytes a pixel: blue, green, red, alpha. Flips, edge shading and colour
 * changes overwrite the picture in place. Sharpening and blurring read from a copy, so that no
 * pixel is computed from a neighbour already changed, while rotating and cropping return a new
 * picture. Where top and bottom matter, lines are counted from the top and At converts them to the
 * stored order; the other loops walk the stored rows directly.
 */
#include "imaging/core/picture_tools.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace quenby::imaging {
namespace {

// Pixel at column x of line y counted from the top.
template <typename Byte>
Byte* At(const BasicPixelView<Byte>& view, std::int32_t x, std::int32_t y) {
  return view.Pixel(x, view.height - 1 - y);
}

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

template <typename Change>
void ForEachColour(const PixelView& picture, Change change) {
  for (std::int32_t r = 0; r < picture.height; ++r) {
    std::uint8_t* p = picture.Pixel(0, r);
    for (std::int32_t x = 0; x < picture.width; ++x, p += 4) {
      // Only the three colours pass through the change; alpha keeps its value.
      for (int c = 0; c < 3; ++c) p[c] = change(p[c]);
    }
  }
}

AlphaPixels Copy(const ConstPixelView& picture) {
  AlphaPixels copy(picture.width, picture.height);
  if (!picture.Empty()) std::memcpy(copy.View().bits, picture.bits, picture.ImageSize());
  return copy;
}

// Each result pixel from the 3 x 3 neighbourhood of the source, edges repeated.
template <typename Combine>
void Filter3x3(const PixelView& picture, Combine combine) {
  if (picture.Empty()) return;
  const AlphaPixels source = Copy(picture);
  const ConstPixelView from = source.View();
  std::array<const std::uint8_t*, 9> around;
  for (std::int32_t r = 0; r < picture.height; ++r) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      // The index i runs on across the rows, so around[4] is the pixel itself, 3 and 5 its
      // neighbours in the row, 1 and 7 those in the adjoining rows.
      for (int dy = -1, i = 0; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx, ++i) {
          around[i] = from.Pixel(std::clamp(x + dx, 0, picture.width - 1), std::clamp(r + dy, 0, picture.height - 1));
        }
      }
      combine(around, picture.Pixel(x, r));
    }
  }
}

}  // namespace

AlphaPixels RotatePicture(const ConstPixelView& picture, int degrees) {
  // Brings any angle into 0..359, negative ones too: -90 becomes 270 and 450 becomes 90.
  const int turns = ((degrees % 360) + 360) % 360;
  if (turns % 90 != 0) throw std::invalid_argument("only quarter turns are supported");
  const bool sideways = turns == 90 || turns == 270;
  AlphaPixels turned(sideways ? picture.height : picture.width, sideways ? picture.width : picture.height);
  const PixelView to = turned.View();
  for (std::int32_t y = 0; y < to.height; ++y) {
    for (std::int32_t x = 0; x < to.width; ++x) {
      // Works backwards from each target pixel to its source, so every target pixel is filled
      // once. Turning a picture 3 wide and 2 high by 90 degrees gives 2 by 3, and its top left
      // pixel comes from source (0, 1), the bottom left: a clockwise turn.
      std::int32_t sx = x, sy = y;
      if (turns == 90) sx = y, sy = picture.height - 1 - x;
      if (turns == 180) sx = picture.width - 1 - x, sy = picture.height - 1 - y;
      if (turns == 270) sx = picture.width - 1 - y, sy = x;
      std::memcpy(At(to, x, y), At(picture, sx, sy), 4);
    }
  }
  return turned;
}

void FlipHorizontal(const PixelView& picture) {
  for (std::int32_t r = 0; r < picture.height; ++r) {
    // Stops at the middle, as going on would swap the pixels back; the middle column of an odd
    // width stays.
    for (std::int32_t x = 0; x < picture.width / 2; ++x) {
      std::swap_ranges(picture.Pixel(x, r), picture.Pixel(x, r) + 4, picture.Pixel(picture.width - 1 - x, r));
    }
  }
}

void FlipVertical(const PixelView& picture) {
  for (std::int32_t r = 0; r < picture.height / 2; ++r) {
    std::swap_ranges(picture.Pixel(0, r), picture.Pixel(0, r) + picture.BytesPerScanLine(),
                     picture.Pixel(0, picture.height - 1 - r));
  }
}

void MakeButton3D(const PixelView& picture, int edgeWidth, int depth) {
  if (edgeWidth <= 0) return;
  // Each step of depth adds 5 percent, so 20 and above give full strength and negative values
  // leave the colours unchanged.
  const int edgePercent = std::clamp(depth * 5, 0, 100);
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const std::int32_t litSide = std::min(x, y);
      const std::int32_t shadedSide = std::min(picture.width - 1 - x, picture.height - 1 - y);
      const std::int32_t distance = std::min(litSide, shadedSide);
      if (distance >= edgeWidth) continue;
      // The effect fades inwards: with width 4 and 50 percent, the outermost ring gets 50 and the
      // fourth 50 * 1 / 4 = 12.
      const int percent = edgePercent * (edgeWidth - distance) / edgeWidth;
      // Top and left edges go towards white, bottom and right towards black; pixels equally near
      // to both count as lit.
      const int target = litSide <= shadedSide ? 255 : 0;
      std::uint8_t* p = At(picture, x, y);
      for (int c = 0; c < 3; ++c) p[c] = Clamp(p[c] + (target - p[c]) * percent / 100);
    }
  }
}

void SharpenPicture(const PixelView& picture) {
  Filter3x3(picture, [](const std::array<const std::uint8_t*, 9>& n, std::uint8_t* out) {
    // The weights add up to 1, so even areas keep their colour; a 100 among four neighbours of 90
    // becomes 500 - 360 = 140.
    for (int c = 0; c < 3; ++c) out[c] = Clamp(5 * n[4][c] - n[1][c] - n[3][c] - n[5][c] - n[7][c]);
  });
}

void BlurPicture(const PixelView& picture) {
  static constexpr int kWeights[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
  Filter3x3(picture, [](const std::array<const std::uint8_t*, 9>& n, std::uint8_t* out) {
    int alphaSum = 0, colourSums[3] = {};
    for (int i = 0; i < 9; ++i) {
      // Colours count in proportion to their alpha, so the hidden colour of a transparent pixel
      // does not bleed into its neighbours.
      const int weight = kWeights[i] * n[i][3];
      alphaSum += kWeights[i] * n[i][3];
      for (int c = 0; c < 3; ++c) colourSums[c] += weight * n[i][c];
    }
    out[3] = static_cast<std::uint8_t>((alphaSum + 8) / 16);
    // With a fully transparent neighbourhood there is nothing to divide by, and the pixel keeps
    // its colour bytes.
    if (alphaSum == 0) return;
    for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((colourSums[c] + alphaSum / 2) / alphaSum);
  });
}

void MakeBlackAndWhite(const PixelView& picture) {
  for (std::int32_t r = 0; r < picture.height; ++r) {
    std::uint8_t* p = picture.Pixel(0, r);
    for (std::int32_t x = 0; x < picture.width; ++x, p += 4) {
      // The weights add up to 256, hence the shift by 8; 128 rounds, and white stays exactly 255.
      const auto grey = static_cast<std::uint8_t>((29 * p[0] + 150 * p[1] + 77 * p[2] + 128) >> 8);
      p[0] = p[1] = p[2] = grey;
    }
  }
}

void AdjustBrightness(const PixelView& picture, int amount) {
  const int offset = std::clamp(amount, -kAdjustmentRange, kAdjustmentRange) * 255 / kAdjustmentRange;
  ForEachColour(picture, [offset](std::uint8_t c) { return Clamp(c + offset); });
}

void AdjustContrast(const PixelView& picture, int amount) {
  // Zero leaves the factor at 1. The lowest amount makes it 0 and turns every colour into 128; the
  // highest doubles the scale, which squared is 4, so 150 becomes 128 + 22 * 4 = 216.
  const int scale = kAdjustmentRange + std::clamp(amount, -kAdjustmentRange, kAdjustmentRange);
  const int square = kAdjustmentRange * kAdjustmentRange;
  ForEachColour(picture, [&](std::uint8_t c) {
    const int stretched = (c - 128) * scale * scale;
    // Integer division cuts towards zero, so half the divisor is added with the sign of the value
    // to round dark and light colours alike.
    return Clamp(128 + (stretched + (stretched >= 0 ? square / 2 : -square / 2)) / square);
  });
}

AlphaPixels CropPicture(const ConstPixelView& picture, PictureRect rect) {
  const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
  const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
  // The sum is made in 64 bits, because left plus width may exceed 32.
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{rect.left} + rect.width, picture.width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.top} + rect.height, picture.height);
  if (right <= left || bottom <= top) return {};
  AlphaPixels cropped(static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top));
  const PixelView to = cropped.View();
  for (std::int32_t y = 0; y < to.height; ++y) {
    // Goes line by line, since a source line may be longer than the cropped one.
    std::memcpy(At(to, 0, y), At(picture, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top) + y),
                to.BytesPerScanLine());
  }
  return cropped;
}

}  // namespace quenby::imaging
