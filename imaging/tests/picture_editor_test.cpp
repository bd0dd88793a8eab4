#include "imaging/core/picture_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "imaging/tests/picture_fixture.h"

namespace quenby::imaging {
namespace {

PictureEditor EditorWith(std::int32_t width, std::int32_t height) {
  PictureEditor editor;
  editor.SetPicture(testing::UniformPicture(width, height, {10, 20, 30, 255}));
  return editor;
}

TEST(PictureEditor, WithoutAPictureEveryRequestDoesNothing) {
  PictureEditor editor;
  editor.AdjustBrightness(50);
  editor.AdjustContrast(-50);
  editor.RotatePicture(90);
  editor.FlipHorizontal();
  editor.FlipVertical();
  editor.MakeButton3D(10, 10);
  editor.SharpenPicture();
  editor.BlurPicture();
  editor.MakeBlackAndWhite();
  editor.BeginSelection();
  editor.DragSelection({0, 0}, {5, 5});
  // BeginSelection must not enter selection mode when there is nothing to select from.
  EXPECT_FALSE(editor.SelectionActive());
  EXPECT_FALSE(editor.CropToSelection());
  EXPECT_FALSE(editor.HasPicture());
  EXPECT_TRUE(editor.SaveAsBmp().empty());
}

TEST(PictureEditor, MarksTheRectangleBetweenThePressedAndTheReachedPoint) {
  struct Case {
    PicturePoint pressed, reached;
    std::optional<PictureRect> marked;
  };
  // The right and bottom edges are exclusive: from 1 to 5 is a width of 4. On the 10 x 8 picture
  // the clipped drag keeps x from 0 to 10 and y from 2 to 8, hence 10 x 6.
  const Case cases[] = {
      {{1, 1}, {5, 4}, PictureRect{1, 1, 4, 3}},
      {{5, 4}, {1, 1}, PictureRect{1, 1, 4, 3}},      // dragged up and left
      {{-7, 2}, {50, 40}, PictureRect{0, 2, 10, 6}},  // beyond the picture: clipped
      {{3, 3}, {3, 6}, std::nullopt},                 // no width
      {{20, 20}, {30, 30}, std::nullopt},             // wholly outside
  };
  for (const Case& c : cases) {
    PictureEditor editor = EditorWith(10, 8);
    editor.BeginSelection();
    editor.DragSelection(c.pressed, c.reached);
    const auto marked = editor.Selection();
    ASSERT_EQ(marked.has_value(), c.marked.has_value()) << c.pressed.x << "," << c.pressed.y;
    // Both sides agree after the assertion, so an expected empty selection ends here and the reads
    // below have a value on each side.
    if (!marked) continue;
    EXPECT_EQ(marked->left, c.marked->left);
    EXPECT_EQ(marked->top, c.marked->top);
    EXPECT_EQ(marked->width, c.marked->width);
    EXPECT_EQ(marked->height, c.marked->height);
  }
}

TEST(PictureEditor, CropsToTheLastRectangleAndCanBeMarkedAnew) {
  PictureEditor editor = EditorWith(300, 200);
  editor.BeginSelection();
  EXPECT_TRUE(editor.SelectionActive());
  editor.DragSelection({10, 10}, {200, 100});
  editor.DragSelection({10, 10}, {60, 50});  // the drag goes on: only where it ends counts
  // Ending the selection leaves selection mode but keeps the rectangle, which the crop still
  // needs.
  editor.EndSelection();
  EXPECT_FALSE(editor.SelectionActive());
  ASSERT_TRUE(editor.CropToSelection());
  EXPECT_EQ(editor.PictureWidth(), 50);
  EXPECT_EQ(editor.PictureHeight(), 40);
  // The crop used the rectangle up; a second crop has nothing to cut to.
  EXPECT_FALSE(editor.CropToSelection());
  editor.BeginSelection();
  EXPECT_FALSE(editor.Selection().has_value());
}

TEST(PictureEditor, TurningForgetsTheMarkedRectangle) {
  PictureEditor editor = EditorWith(30, 20);
  editor.BeginSelection();
  editor.DragSelection({0, 0}, {5, 5});
  // The turn comes while selection mode is still on; it must end the mode as well as drop the
  // rectangle.
  editor.RotatePicture(90);
  EXPECT_EQ(editor.PictureWidth(), 20);
  EXPECT_FALSE(editor.SelectionActive());
  EXPECT_FALSE(editor.CropToSelection());
}

// The levels are laid on the picture as it was before any level: +5 and back
// to 0 gives the very pixels back, and the other tools keep their work.
TEST(PictureEditor, BrightnessAndContrastStartFromThePictureBeforeThem) {
  AlphaPixels picture = testing::UniformPicture(4, 2, {0, 255, 255, 255});  // yellow
  std::memcpy(picture.View().Pixel(1, 1), "\x10\x80\xF0\x80", 4);
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> levels;  // brightness, contrast, in turn
  };
  const Case cases[] = {
      {"brightness up and back", {{5, 0}, {0, 0}}},
      {"brightness all the way both ways", {{100, 0}, {-100, 0}, {0, 0}}},
      {"contrast down and back", {{0, -60}, {0, 0}}},
      {"both, then both back", {{5, 0}, {5, 40}, {0, 40}, {0, 0}}},
  };
  for (const Case& c : cases) {
    PictureEditor editor;
    editor.SetPicture(picture);
    for (auto [brightness, contrast] : c.levels) {
      editor.AdjustBrightness(brightness);
      editor.AdjustContrast(contrast);
    }
    EXPECT_EQ(editor.Picture().Bytes(), picture.Bytes()) << c.name;
  }

  // Levels on the picture as it is now, not on the last result.
  PictureEditor editor;
  editor.SetPicture(picture);
  editor.AdjustBrightness(20);
  editor.AdjustBrightness(10);
  AlphaPixels once = picture;
  AdjustBrightness(once.View(), 10);
  EXPECT_EQ(editor.Picture().Bytes(), once.Bytes());
  EXPECT_EQ(editor.Brightness(), 10);

  // A tool between the levels works on the picture under them.
  editor.FlipHorizontal();
  editor.RotatePicture(90);
  editor.AdjustBrightness(0);
  AlphaPixels turned = picture;
  FlipHorizontal(turned.View());
  turned = RotatePicture(turned.View(), 90);
  EXPECT_EQ(editor.Picture().Bytes(), turned.Bytes());

  // A crop too; and a new picture starts without levels.
  editor.AdjustContrast(30);
  editor.MarkSelection({0, 0, 1, 2});
  ASSERT_TRUE(editor.CropToSelection());
  editor.AdjustContrast(0);
  EXPECT_EQ(editor.Picture().Bytes(), CropPicture(turned.View(), {0, 0, 1, 2}).Bytes());
  editor.AdjustBrightness(40);
  editor.SetPicture(picture);
  EXPECT_EQ(editor.Brightness(), 0);
  EXPECT_EQ(editor.Picture().Bytes(), picture.Bytes());
}

}  // namespace
}  // namespace quenby::imaging
