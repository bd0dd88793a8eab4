/*
 * Draws a folder's shell icon into a static control, then reads back the control's size and the
 * bitmap it holds. The fixture gives each test a 50 by 40 control in a parent that is never shown,
 * and a temporary folder whose icon can be drawn.
 */
#include "platform/win/shell_icon.h"

#include <gtest/gtest.h>

#include "platform/win/handles.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"

namespace quenby {
namespace {

class ShellIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_.reset(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr));
    picture_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, parent_.get(), nullptr,
                               nullptr, nullptr);
    ASSERT_TRUE(picture_);
  }
  SIZE PictureSize() const {
    RECT r;
    GetWindowRect(picture_, &r);
    return {r.right - r.left, r.bottom - r.top};
  }
  HBITMAP Drawing() const { return reinterpret_cast<HBITMAP>(SendMessageW(picture_, STM_GETIMAGE, IMAGE_BITMAP, 0)); }

  WindowHandle parent_;
  // Not an owner: the control goes with parent_, or earlier when a test destroys it.
  HWND picture_ = nullptr;
  testing::TempFolder folder_;
};

TEST_F(ShellIconTest, UnknownPathLeavesThePictureAsItWas) {
  // The return value is 0 here and after a successful drawing alike, so only the unchanged size
  // and the absent bitmap show that nothing was drawn.
  EXPECT_EQ(DrawShellIcon((folder_ / "no such folder").wstring(), picture_, 32), 0);
  EXPECT_EQ(PictureSize().cx, 50);
  EXPECT_EQ(PictureSize().cy, 40);
  EXPECT_EQ(Drawing(), nullptr);
}

TEST_F(ShellIconTest, DrawsTheFolderIconAtTheAskedSize) {
  // The second pass must shrink a control that the first has already resized to 32.
  for (std::int16_t size : {std::int16_t{32}, std::int16_t{16}}) {
    EXPECT_EQ(DrawShellIcon(folder_.Path().wstring(), picture_, size), 0);
    EXPECT_EQ(PictureSize().cx, size);
    EXPECT_EQ(PictureSize().cy, size);
    HBITMAP drawing = Drawing();
    ASSERT_NE(drawing, nullptr);
    BITMAP info{};
    GetObjectW(drawing, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, size);
    // Something besides the background was drawn.
    WindowDC screen(nullptr);
    MemoryDC dc(CreateCompatibleDC(screen.get()));
    // The guard lets go of the bitmap at the end of each pass, before the next drawing replaces
    // and frees it.
    SelectGuard select(dc.get(), drawing);
    // The corner is taken as background; the first pixel that differs ends both loops.
    const COLORREF corner = GetPixel(dc.get(), 0, 0);
    bool drawn = false;
    for (int y = 0; y < size && !drawn; ++y) {
      for (int x = 0; x < size && !drawn; ++x) drawn = GetPixel(dc.get(), x, y) != corner;
    }
    EXPECT_TRUE(drawn) << "size " << size;
  }
}

TEST_F(ShellIconTest, ADrawingReplacesTheEarlierOneAndIsFreedWithTheControl) {
  DrawShellIcon(folder_.Path().wstring(), picture_, 32);
  HBITMAP first = Drawing();
  DrawShellIcon(folder_.Path().wstring(), picture_, 32);
  HBITMAP second = Drawing();
  EXPECT_NE(first, second);
  EXPECT_EQ(GetObjectType(first), 0u);  // freed
  // A static control does not free a bitmap it was given, so DrawShellIcon has to arrange for
  // that.
  DestroyWindow(picture_);
  EXPECT_EQ(GetObjectType(second), 0u);
}

}  // namespace
}  // namespace quenby
