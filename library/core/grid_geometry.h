#pragma once
// Geometry of the image grid: cells one under the other, each as high as its
// image plus its caption and a 6-pixel frame, and the vertical scroll range
// that lets every cell be reached. All pixels, all integer arithmetic.
#include <optional>
#include <span>
#include <vector>

namespace quenby::library {

struct CellImageSize {
  int width = 0;
  int height = 0;
};

struct GridLayout {
  std::vector<int> tops;     // per cell, in the unscrolled layout
  std::vector<int> heights;  // per cell
  int total = 0;
};

GridLayout LayoutCells(std::span<const CellImageSize> images, int textHeight);

// The size an image is drawn at in a cell of this width: its own, or scaled
// down (keeping its shape) when it is wider than the cell's inside.
CellImageSize FitToCell(CellImageSize image, int cellWidth);

// x of an image centred in the client width (division truncated toward zero).
int ImageLeft(int clientWidth, int imageWidth);

// The vertical bar: hidden when everything fits; otherwise its maximum and its
// large change (which the control also uses as the bar's page).
struct VerticalScroll {
  bool shown = false;
  int maximum = 0;
  int largeChange = 0;
};
VerticalScroll ScrollFor(int total, int clientHeight);

// 1-based cell under client y at scroll position `scroll`, or 0 for none. A
// cell's own top and bottom lines belong to no cell.
int HitCell(const GridLayout& layout, int y, int scroll);

// The scroll position that brings a cell into view, or nothing when it is in
// view already.
std::optional<int> ScrollToShow(int top, int imageHeight, int textHeight, int scroll, int clientHeight);

}  // namespace quenby::library
