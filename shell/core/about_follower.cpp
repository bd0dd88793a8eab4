/*
 * Places About from the launcher's position and a vertical offset that the first call fixes.
 */
#include "shell/core/about_follower.h"

#include "platform/core/dpi.h"

namespace quenby::shell {

ScreenPoint AboutFollower::Follow(ScreenPoint launcher, ScreenPoint about, int aboutInnerWidth, unsigned dpi) {
  // 133 1/3 pixels at 96 DPI are 2000 twips.
  const int drop = static_cast<int>((2000LL * dpi + 720) / 1440);
  if (!topOffset_) topOffset_ = about.y + drop - launcher.y;
  return {launcher.x - aboutInnerWidth + ScaleForDpi(80, dpi), launcher.y + *topOffset_};
}

}  // namespace quenby::shell
