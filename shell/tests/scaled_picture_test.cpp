/*
 * Loads the launcher, About and icon resource pictures at each supported DPI and compares their
 * pixel sizes with the scaled layout rectangles. A mismatch would mean stretching when drawn.
 */
#include "shell/win/scaled_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/handles.h"
#include "shell/core/launcher_state.h"
#include "shell/core/picture_scale.h"
#include "platform/win/resource_ids.h"

namespace quenby::shell {
namespace {

// The pixel size of a 96-DPI rectangle at dpi, as the windows scale it.
SIZE ScaledSize(const Rect96& r, unsigned dpi) {
  // Scales both edges and subtracts, because scaling the width alone can round to a different
  // pixel count.
  return {ScaleForDpi(r.x + r.width, dpi) - ScaleForDpi(r.x, dpi),
          ScaleForDpi(r.y + r.height, dpi) - ScaleForDpi(r.y, dpi)};
}

TEST(ScaledPictureTest, EveryPictureComesAtEveryScaleInTheSizeItIsDrawnAt) {
  struct Picture {
    int id;
    Rect96 rect;
  };
  std::vector<Picture> pictures = {
      {IDB_LAUNCHER_BACKGROUND, {0, 0, layout::kClient.width, layout::kClient.height}},
      {IDB_ABOUT_LOGO, {16, 16, 64, 64}},
      {IDB_ICON_RESOURCE_HEADER, {0, 0, 348, 56}},
  };
  // The ids of neighbouring highlights are four apart, so tool 2 starts at the first id plus 8.
  for (int i = 0; i < kToolCount; ++i) pictures.push_back({IDB_TOOL_HIGHLIGHT_0 + 4 * i, layout::ToolRect(i)});
  for (int i = 0; i < kCornerCount; ++i) pictures.push_back({IDB_CORNER_HIGHLIGHT_0 + 4 * i, layout::CornerRect(i)});
  for (const Picture& p : pictures) {
    for (const unsigned dpi : kPictureDpis) {
      // The guard owns the bitmap and frees it at the end of each pass.
      GdiBitmap picture(LoadScaledPicture(p.id, dpi));
      ASSERT_TRUE(picture) << p.id << " at " << dpi;
      BITMAP info{};
      GetObjectW(picture.get(), sizeof(info), &info);
      const SIZE expected = ScaledSize(p.rect, dpi);
      EXPECT_EQ(info.bmWidth, expected.cx) << p.id << " at " << dpi;
      EXPECT_EQ(info.bmHeight, expected.cy) << p.id << " at " << dpi;
    }
  }
}

}  // namespace
}  // namespace quenby::shell
