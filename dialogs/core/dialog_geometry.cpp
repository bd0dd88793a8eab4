#include "dialogs/core/dialog_geometry.h"

namespace quenby::dialogs {
namespace {

// Halves rounded to the nearest pixel, halves away from zero.
int HalfRounded(int value) { return value >= 0 ? (value + 1) / 2 : -((1 - value) / 2); }

int ScaledForDpi(int pixelsAt96, int dpi) { return dpi > 0 ? (pixelsAt96 * dpi + 48) / 96 : pixelsAt96; }

}  // namespace

Point CentredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  return {HalfRounded(screenWidth - windowWidth), HalfRounded(screenHeight - windowHeight)};
}

Bounds PreviewBounds(int listClientWidth, int listClientHeight, int previewClientHeight, int dpi) {
  const int margin = ScaledForDpi(5, dpi);
  return {margin, listClientHeight + ScaledForDpi(104, dpi), listClientWidth + margin, previewClientHeight - margin};
}

}  // namespace quenby::dialogs
