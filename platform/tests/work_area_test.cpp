/*
 * Checks that KeepInside moves a window rectangle into a work area without changing its size.
 * Rectangles are left, top, right, bottom, and a window too large for the area keeps its top left
 * corner visible.
 */
#include "platform/core/work_area.h"

#include <gtest/gtest.h>

namespace quenby {
namespace {

TEST(WorkAreaTest, KeepsWhatFitsAndMovesTheRestInside) {
  // A 1280 x 1024 screen with a 40-pixel task bar at the bottom.
  const ScreenRect area{0, 0, 1280, 984};
  struct Case {
    // Printed when the case fails.
    const char* what;
    ScreenRect window;
    ScreenRect expected;
  } cases[] = {
      {"fits: unchanged", {100, 100, 500, 400}, {100, 100, 500, 400}},
      {"touches every edge: unchanged", {0, 0, 1280, 984}, {0, 0, 1280, 984}},
      {"left edge off screen", {-14, 512, 400, 912}, {0, 512, 414, 912}},
      {"bottom below the task bar", {300, 700, 700, 1100}, {300, 584, 700, 984}},
      {"right and bottom off screen", {1100, 900, 1500, 1200}, {880, 684, 1280, 984}},
      {"above the top", {10, -50, 210, 150}, {10, 0, 210, 200}},
      {"wider and taller than the area: top-left shows", {-100, -100, 1500, 1100}, {0, 0, 1600, 1200}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepInside(c.window, area), c.expected) << c.what;
}

TEST(WorkAreaTest, WorksOnAMonitorLeftOfOrAboveThePrimary) {
  const ScreenRect area{-1366, -200, 0, 568};
  // The area's origin is negative here. In the second case the window shifts by -200 across and
  // -132 down, so 400 to 700 becomes 268 to 568.
  EXPECT_EQ(KeepInside({-1500, -300, -1100, 100}, area), (ScreenRect{-1366, -200, -966, 200}));
  EXPECT_EQ(KeepInside({-200, 400, 200, 700}, area), (ScreenRect{-400, 268, 0, 568}));
}

}  // namespace
}  // namespace quenby
