/*
 * Works out where a scroll bar should move for a request code, without touching the bar itself.
 */
#include "library/core/scroll_requests.h"

#include <algorithm>

namespace quenby::library {

std::optional<int> NewScrollPosition(int request, const ScrollState& bar) {
  switch (static_cast<ScrollRequest>(request)) {
    case ScrollRequest::LineUp: return std::max(bar.position - bar.smallChange, bar.minimum);
    case ScrollRequest::LineDown: return std::min(bar.position + bar.smallChange, bar.maximum);
    // Page steps may leave the range, unlike the line steps above: position 20 with a large change
    // of 50 gives -30, which is left for the system to clamp.
    case ScrollRequest::PageUp: return bar.position - bar.largeChange;
    case ScrollRequest::PageDown: return bar.position + bar.largeChange;
    case ScrollRequest::ThumbTrack: return bar.trackPosition;
    case ScrollRequest::Top: return bar.minimum;
    case ScrollRequest::Bottom: return bar.maximum;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::EndScroll: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace quenby::library
