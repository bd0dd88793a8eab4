#pragma once
// Keeps the update-information window beside the launcher: its left edge
// sits its inner width minus 80 pixels to the left of the launcher's, and it
// keeps the height it got at the launcher's first display (133 1/3 pixels below
// where it opened) instead of sliding further down at every restore.
#include <optional>

namespace quenby::shell {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

class AboutFollower {
 public:
  // At every launcher resize that is not a minimise; returns About's new
  // top-left. aboutInnerWidth is in device pixels.
  ScreenPoint Follow(ScreenPoint launcher, ScreenPoint about, int aboutInnerWidth, unsigned dpi);

 private:
  std::optional<int> topOffset_;
};

}  // namespace quenby::shell
