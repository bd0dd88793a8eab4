/*
 * Picks the image of an icon for a wanted width in one pass over its 1-based images. Stored sizes
 * of 0 are turned into 256 first, so that such an image competes as 256 pixels wide rather than as
 * 0.
 */
#include "library/core/best_image.h"

#include <cstdlib>

namespace quenby::library {
namespace {
constexpr int kStoredAs0 = 256;
}

int ShownWidth(const icons::IconFile& icon, int image) {
  const int width = icon.ImageWidth(image);
  return width == 0 ? kStoredAs0 : width;
}

int ShownHeight(const icons::IconFile& icon, int image) {
  const int height = icon.ImageHeight(image);
  return height == 0 ? kStoredAs0 : height;
}

int BestImageIndex(const icons::IconFile& icon, int target, bool preferManyColours) {
  int best = 0;
  int bestDistance = 256;
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    const int width = ShownWidth(icon, i);
    if (width == target) {
      const bool manyColours = icon.ImageColourCount(i) > 16;
      if (manyColours == preferManyColours) return i;
      best = i;
      // No later difference is below 0, so a near width cannot replace an exact one.
      bestDistance = 0;
    } else if (std::abs(width - target) < bestDistance) {
      best = i;
      bestDistance = std::abs(width - target);
    }
  }
  return best;
}

}  // namespace quenby::library
