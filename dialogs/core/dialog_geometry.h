#pragma once
// Where the file dialog with preview puts itself and the caller's preview.
// Sizes are pixels; offsets given at 96 DPI are scaled to the dialog's DPI.
namespace quenby::dialogs {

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

// The preview's place inside the dialog, below the file list whose client
// size is given; the dialog grows by the preview's client height.
Bounds PreviewBounds(int listClientWidth, int listClientHeight, int previewClientHeight, int dpi);

}  // namespace quenby::dialogs
