#pragma once
// What a scroll bar request (the code of WM_VSCROLL and WM_HSCROLL) does to
// the position of a bar of ScrollBars.
#include <optional>

namespace quenby::library {

enum class ScrollRequest {
  LineUp = 0,
  LineDown = 1,
  PageUp = 2,
  PageDown = 3,
  ThumbPosition = 4,
  ThumbTrack = 5,
  Top = 6,
  Bottom = 7,
  EndScroll = 8,
};

struct ScrollState {
  int position = 0;
  int minimum = 0;
  int maximum = 0;  // the bar's Max: the system's maximum less the page
  int smallChange = 1;
  int largeChange = 0;
  int trackPosition = 0;  // the thumb's position while it is dragged
};

// The new position, or nothing when the request moves nothing (thumb
// position, end scroll, or a code no bar sends). The system clamps what it is
// given to the bar's range.
std::optional<int> NewScrollPosition(int request, const ScrollState& bar);

}  // namespace quenby::library
