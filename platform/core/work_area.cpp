#include "platform/core/work_area.h"

namespace quenby {
namespace {
// The start of a span of the given length moved the least to lie inside
// [areaStart, areaEnd); a span longer than the area starts with it.
int KeepSpanInside(int start, int length, int areaStart, int areaEnd) {
  if (start + length > areaEnd) start = areaEnd - length;
  if (start < areaStart) start = areaStart;
  return start;
}
}  // namespace

ScreenRect KeepInside(const ScreenRect& window, const ScreenRect& area) {
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  const int left = KeepSpanInside(window.left, width, area.left, area.right);
  const int top = KeepSpanInside(window.top, height, area.top, area.bottom);
  return {left, top, left + width, top + height};
}

}  // namespace quenby
