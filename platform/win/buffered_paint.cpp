#include "platform/win/buffered_paint.h"

#include "platform/win/handles.h"

namespace quenby {

void PaintBuffered(HDC target, const RECT& area, const std::function<void(HDC)>& draw) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  MemoryDC buffer(CreateCompatibleDC(target));
  GdiBitmap canvas(CreateCompatibleBitmap(target, width, height));
  if (!buffer || !canvas) {
    draw(target);  // short of memory: at least draw, if with flicker
    return;
  }
  SelectGuard select(buffer.get(), canvas.get());
  // The buffer's origin stands for the area's top left corner.
  SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
  draw(buffer.get());
  SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
  BitBlt(target, area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
}

}  // namespace quenby
