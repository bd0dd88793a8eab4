/*
 * Feeds launcher and About positions to the follower and checks the point it returns. The first
 * call fixes the vertical distance, and later calls carry it along.
 */
#include "shell/core/about_follower.h"

#include <gtest/gtest.h>

namespace quenby::shell {
namespace {

TEST(AboutFollowerTest, FirstDisplayDropsAboutOnceThenKeepsItsPlaceBesideTheLauncher) {
  AboutFollower follower;
  const ScreenPoint launcher{400, 300};
  const ScreenPoint first = follower.Follow(launcher, {500, 380}, 265, 96);
  EXPECT_EQ(first, (ScreenPoint{400 - 265 + 80, 380 + 133}));
  // Minimise and restore many times: no drift.
  ScreenPoint about = first;
  for (int i = 0; i < 10; ++i) about = follower.Follow(launcher, about, 265, 96);
  EXPECT_EQ(about, first);
}

TEST(AboutFollowerTest, FollowsAMovedLauncherAndScalesWithDpi) {
  AboutFollower follower;
  const ScreenPoint first = follower.Follow({100, 100}, {150, 200}, 331, 120);
  EXPECT_EQ(first, (ScreenPoint{100 - 331 + 100, 200 + 167}));  // 80 and 133 1/3 at 120 DPI
  // The first call left it 267 below the launcher's top (367 - 100), so at top 50 it lands on 317.
  EXPECT_EQ(follower.Follow({300, 50}, first, 331, 120), (ScreenPoint{300 - 331 + 100, 50 + 267}));
}

}  // namespace
}  // namespace quenby::shell
