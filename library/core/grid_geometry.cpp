/*
 * Stacks cells by image height and maps between them and the scrolled client area. LayoutCells
 * keeps the tops in unscrolled pixels. HitCell and ScrollToShow therefore subtract the scroll
 * position before they compare a cell with client coordinates.
 */
#include "library/core/grid_geometry.h"

namespace quenby::library {
namespace {
constexpr int kCellFrame = 6;  // 2 above the image, 2 between image and caption, 2 below
}

GridLayout LayoutCells(std::span<const CellImageSize> images, int textHeight) {
  GridLayout layout;
  for (const CellImageSize& image : images) {
    const int height = textHeight + image.height + kCellFrame;
    layout.tops.push_back(layout.total);
    layout.heights.push_back(height);
    layout.total += height;
  }
  return layout;
}

CellImageSize FitToCell(CellImageSize image, int cellWidth) {
  const int inside = cellWidth - kCellFrame;
  if (inside <= 0 || image.width <= inside) return image;
  // In a cell 134 wide, a 256 x 128 image becomes 128 x 64; the long long product cannot overflow
  // int.
  return {inside, static_cast<int>(static_cast<long long>(image.height) * inside / image.width)};
}

int ImageLeft(int clientWidth, int imageWidth) { return (clientWidth - imageWidth - kCellFrame) / 2 + 2; }

VerticalScroll ScrollFor(int total, int clientHeight) {
  if (clientHeight >= total) return {};
  const int maximum = total - clientHeight;
  // The early return leaves maximum at 1 or more, so the division is defined. Total 1000 and
  // client height 300 give a maximum of 700 and a large change of (1 + 1) * 300 = 600.
  return {true, maximum, (total / maximum + 1) * clientHeight};
}

int HitCell(const GridLayout& layout, int y, int scroll) {
  for (std::size_t i = 0; i < layout.tops.size(); ++i) {
    const int top = layout.tops[i] - scroll;
    if (top < y && y < top + layout.heights[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::optional<int> ScrollToShow(int top, int imageHeight, int textHeight, int scroll, int clientHeight) {
  const int bottom = top + imageHeight + textHeight - scroll + kCellFrame;
  if (bottom > clientHeight) return scroll + (bottom - clientHeight);
  if (top - scroll < 0) return top;
  return std::nullopt;
}

}  // namespace quenby::library
