/*
 * Scans the table, which must ascend, upwards: 110 DPI gives 1, 300 gives 3.
 */
#include "shell/core/picture_scale.h"

namespace quenby::shell {

int PictureScaleFor(unsigned dpi) {
  for (int i = 0; i < static_cast<int>(kPictureDpis.size()); ++i) {
    if (kPictureDpis[i] >= dpi) return i;
  }
  return static_cast<int>(kPictureDpis.size()) - 1;
}

}  // namespace quenby::shell
