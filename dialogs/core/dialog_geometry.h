#pragma once
// Where the file dialog with preview puts itself and the caller's preview.
// Sizes are pixels; offsets given at 96 DPI are scaled to the dialog's DPI.
#include "platform/core/work_area.h"

namespace quenby::dialogs {

using quenby::ScreenRect;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Bounds {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Bounds&) const = default;
};

// Top-left corner that centres a window of the given size on the screen.
Point CentredOrigin(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// The preview's place in the dialog's client area and how much taller the
// dialog grows for it. The preview goes below the lowest of the dialog's own
// controls (the "Open as read-only" box among them), as wide as the client
// area within its margins; when the grown dialog would be taller than the
// work area, the preview gives up the difference, down to a minimum.
struct PreviewPlace {
  Bounds preview;
  int grow = 0;
};
PreviewPlace PlacePreview(int clientWidth, int clientHeight, int controlsBottom, int previewHeight, int dialogHeight,
                          int workAreaHeight, int dpi);

// Where the grown dialog goes: centred in the work area or left where it is,
// and in both cases moved inside the work area.
ScreenRect PlaceDialog(const ScreenRect& dialog, const ScreenRect& workArea, bool centre);

}  // namespace quenby::dialogs
