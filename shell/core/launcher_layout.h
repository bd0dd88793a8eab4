#pragma once
// Where the launcher's pictures and labels sit, in pixels at 96 DPI. The
// background picture is drawn for exactly this layout.
#include <array>

#include "platform/core/dpi.h"

namespace quenby::shell::layout {

constexpr Size96 kClient{497, 440};

// The tool buttons run along the top, right of the side panel: the about
// window that opens beside the launcher overlaps the panel, never a button.
constexpr Rect96 ToolRect(int i) { return {120 + 72 * i, 36, 58, 62}; }
// Corner buttons run from the bottom-right corner leftwards: exit outermost.
constexpr Rect96 CornerRect(int i) { return {446 - 45 * i, 392, 39, 39}; }

// The product's words in the side panel, under the logo and at its foot.
constexpr Rect96 kBrandName{0, 86, 99, 20};
constexpr Rect96 kBrandTagline{0, 106, 99, 16};
constexpr Rect96 kVersionMark{0, 368, 99, 60};

constexpr Rect96 kHeadline{120, 122, 360, 30};
constexpr Rect96 InstructionRect(int i) { return {120, 180 + 28 * i, 360, 24}; }
// A description moves here when its tool is hovered.
constexpr int kDescriptionLeft = 120;
constexpr int kDescriptionTop = 180;
constexpr Size96 kDescriptionSize{350, 200};
// Where the hidden descriptions sit before their first hover.
constexpr Rect96 kDescriptionHome{120, 300, 350, 200};

}  // namespace quenby::shell::layout
