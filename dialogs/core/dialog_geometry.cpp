/*
 * Works out positions from plain numbers, without asking the system for any. PlacePreview settles
 * the preview's height and the growth that it needs; PlaceDialog then takes a dialog rectangle and
 * passes it through KeepInside, centred first if asked.
 */
#include "dialogs/core/dialog_geometry.h"

#include <algorithm>

namespace quenby::dialogs {
namespace {

// Halves rounded to the nearest pixel, halves away from zero.
int HalfRounded(int value) { return value >= 0 ? (value + 1) / 2 : -((1 - value) / 2); }

// Adding 48, half of 96, rounds to the nearest pixel: 5 at 120 DPI gives 648 / 96 = 6.
int ScaledForDpi(int pixelsAt96, int dpi) { return dpi > 0 ? (pixelsAt96 * dpi + 48) / 96 : pixelsAt96; }

}  // namespace

Point CentredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  return {HalfRounded(screenWidth - windowWidth), HalfRounded(screenHeight - windowHeight)};
}

PreviewPlace PlacePreview(int clientWidth, int clientHeight, int controlsBottom, int previewHeight, int dialogHeight,
                          int workAreaHeight, int dpi) {
  const int margin = ScaledForDpi(5, dpi);
  const int top = controlsBottom + ScaledForDpi(8, dpi);
  int height = previewHeight;
  const auto growFor = [&](int h) { return std::max(0, top + h + margin - clientHeight); };
  const int excess = dialogHeight + growFor(height) - workAreaHeight;
  // The lower limit is 64 scaled pixels, or the requested height if that is smaller. At 96 DPI a
  // height of 200 with an excess of 50 becomes 150; with an excess of 180 it stops at 64.
  if (excess > 0) height = std::max(std::min(previewHeight, ScaledForDpi(64, dpi)), height - excess);
  return {{margin, top, std::max(0, clientWidth - 2 * margin), height}, growFor(height)};
}

ScreenRect PlaceDialog(const ScreenRect& dialog, const ScreenRect& workArea, bool centre) {
  const int width = dialog.right - dialog.left;
  const int height = dialog.bottom - dialog.top;
  int left = dialog.left;
  int top = dialog.top;
  if (centre) {
    left = workArea.left + HalfRounded(workArea.right - workArea.left - width);
    top = workArea.top + HalfRounded(workArea.bottom - workArea.top - height);
  }
  return KeepInside({left, top, left + width, top + height}, workArea);
}

}  // namespace quenby::dialogs
