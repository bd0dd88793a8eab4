/*
 * Drives the launcher's state through hover, press, release and focus calls and reads the outcome
 * back from its queries, with no window involved. Hovering decides which button is lit, which
 * description and headline show, and what the hit test finds. A press is kept until the next
 * release hands it out. Keyboard focus moves the same highlight as the mouse, so both kinds of
 * test read the same queries.
 */
#include "shell/core/launcher_state.h"

#include <gtest/gtest.h>

namespace quenby::shell {
namespace {

// Adds the bool results as 0 or 1, so a test can prove that no second tool stayed lit, which
// asking about one tool cannot show.
int HighlightedTools(const LauncherState& s) {
  int n = 0;
  for (int i = 0; i < kToolCount; ++i) n += s.ToolHighlighted(i);
  return n;
}

TEST(LauncherStateTest, StartsWithTheWelcomeAndNothingHighlighted) {
  LauncherState s;
  EXPECT_EQ(s.CurrentHeadline(), Headline::StartWelcome);
  EXPECT_TRUE(s.InstructionsVisible());
  EXPECT_EQ(HighlightedTools(s), 0);
  // Index 0 is also a real tool, so this value alone does not tell that a tool was ever hovered.
  EXPECT_EQ(s.LastTool(), 0);
  EXPECT_EQ(s.LastCorner(), 0);
}

TEST(LauncherStateTest, MovingFromToolTwoStraightToToolFour) {
  LauncherState s;
  s.HoverTool(2);
  EXPECT_TRUE(s.DescriptionVisible(2));
  s.HoverTool(4);
  EXPECT_FALSE(s.DescriptionVisible(2));
  EXPECT_TRUE(s.DescriptionVisible(4));
  EXPECT_EQ(s.DescriptionRect(4).x, 120);
  EXPECT_EQ(s.DescriptionRect(4).y, 180);
  EXPECT_TRUE(s.ToolHighlighted(4));
  EXPECT_EQ(HighlightedTools(s), 1);
  EXPECT_EQ(s.CurrentHeadline(), Headline::Tool);
  EXPECT_EQ(s.HeadlineTool(), 4);
  EXPECT_FALSE(s.InstructionsVisible());
  EXPECT_EQ(s.LastTool(), 4);
}

TEST(LauncherStateTest, HoveringTheSameToolAgainKeepsItsDescription) {
  LauncherState s;
  s.HoverTool(3);
  // The second hover names the tool that is already current; clearing the previous tool after
  // showing the new one would hide the description here.
  s.HoverTool(3);
  EXPECT_TRUE(s.DescriptionVisible(3));
  EXPECT_TRUE(s.ToolHighlighted(3));
}

TEST(LauncherStateTest, BackgroundRestoresInstructionsAndRuntimeWelcome) {
  LauncherState s;
  s.HoverTool(1);
  s.HoverCorner(2);
  s.HoverBackground();
  EXPECT_TRUE(s.InstructionsVisible());
  EXPECT_EQ(s.CurrentHeadline(), Headline::RuntimeWelcome);
  EXPECT_FALSE(s.DescriptionVisible(1));
  EXPECT_FALSE(s.ToolHighlighted(1));
  EXPECT_FALSE(s.CornerHighlighted(2));
  // The last indexes stay, so the next hover clears the right picture.
  EXPECT_EQ(s.LastTool(), 1);
  EXPECT_EQ(s.LastCorner(), 2);
}

TEST(LauncherStateTest, CornerHoverMovesTheOnlyHighlight) {
  LauncherState s;
  s.HoverCorner(3);
  s.HoverCorner(1);
  EXPECT_TRUE(s.CornerHighlighted(1));
  EXPECT_FALSE(s.CornerHighlighted(3));
  EXPECT_EQ(s.LastCorner(), 1);
  // The headline would be Headline::Tool or Headline::RuntimeWelcome had a tool or the background
  // been hovered first.
  EXPECT_EQ(s.CurrentHeadline(), Headline::StartWelcome);  // corners leave the labels alone
}

TEST(LauncherStateTest, PressClearsTheHighlightAndReleaseReturnsThePressOnce) {
  LauncherState s;
  s.HoverTool(2);
  s.PressTool(2);
  EXPECT_FALSE(s.ToolHighlighted(2));
  // The release takes no position: what it returns depends on the remembered press, not on where
  // the button comes up.
  EXPECT_EQ(s.Release(), (Press{Press::Target::Tool, 2}));
  EXPECT_EQ(s.Release(), std::nullopt);  // a stray release opens nothing

  s.HoverCorner(1);
  s.PressCorner(1);
  EXPECT_FALSE(s.CornerHighlighted(1));
  EXPECT_EQ(s.Release(), (Press{Press::Target::Corner, 1}));
}

TEST(LauncherStateTest, HitTestFindsButtonsLabelsAndBackground) {
  LauncherState s;
  const Rect96 tool3 = layout::ToolRect(3);
  const Rect96 corner0 = layout::CornerRect(0);
  // Rectangles include their left and top edges and exclude x + width and y + height. The second
  // case is therefore the last pixel inside tool 3, and the final case, one pixel further right,
  // is already background.
  struct Case {
    int x, y;
    Hit::Kind kind;
    int index;
  } cases[] = {
      {tool3.x, tool3.y, Hit::Kind::Tool, 3},
      {tool3.x + tool3.width - 1, tool3.y + tool3.height - 1, Hit::Kind::Tool, 3},
      {corner0.x + 5, corner0.y + 5, Hit::Kind::Corner, 0},
      {layout::kHeadline.x + 2, layout::kHeadline.y + 2, Hit::Kind::Label, 0},
      {layout::InstructionRect(1).x + 2, layout::InstructionRect(1).y + 2, Hit::Kind::Label, 0},
      {5, 5, Hit::Kind::Background, 0},
      {tool3.x + tool3.width, tool3.y, Hit::Kind::Background, 0},  // the gap between buttons
  };
  for (const Case& c : cases) {
    const Hit hit = s.HitTest(c.x, c.y);
    EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
    // A background hit has no meaningful index, so only the kind is compared for it.
    if (c.kind != Hit::Kind::Background) {
      EXPECT_EQ(hit.index, c.index) << c.x << "," << c.y;
    }
  }
}

TEST(LauncherStateTest, HiddenInstructionsNoLongerTakeTheMouse) {
  LauncherState s;
  const Rect96 line = layout::InstructionRect(2);
  s.HoverTool(0);  // the description now covers that area instead
  EXPECT_EQ(s.HitTest(line.x + 2, line.y + 2).kind, Hit::Kind::Label);
  s.HoverBackground();
  EXPECT_EQ(s.HitTest(line.x + 2, line.y + 2).kind, Hit::Kind::Label);
  // Below the instructions, where only a description reaches.
  const int x = layout::kDescriptionLeft + 5;
  const int y = layout::kDescriptionTop + layout::kDescriptionSize.height - 5;
  // The same point is tested before and after a hover: it is background until tool 1's description
  // appears and covers it.
  EXPECT_EQ(s.HitTest(x, y).kind, Hit::Kind::Background);
  s.HoverTool(1);
  EXPECT_EQ(s.HitTest(x, y).kind, Hit::Kind::Label);
}

TEST(LauncherStateTest, AToolAndACornerAreNeverLitTogether) {
  LauncherState s;
  s.HoverTool(1);
  s.HoverCorner(2);
  EXPECT_FALSE(s.ToolHighlighted(1));
  EXPECT_EQ(s.Highlighted(), (Button{Button::Kind::Corner, 2}));
  s.HoverTool(3);
  EXPECT_FALSE(s.CornerHighlighted(2));
  EXPECT_EQ(s.Highlighted(), (Button{Button::Kind::Tool, 3}));
  s.HoverBackground();
  EXPECT_EQ(s.Highlighted(), std::nullopt);
}

TEST(LauncherStateTest, TabRunsThroughTheToolsThenTheCornersAsTheyStandAndWraps) {
  using K = Button::Kind;
  // The corner row runs 3, 2, 1, 0, against its numbering. The tenth entry repeats tool 0 to prove
  // the wrap after corner 0.
  const Button order[] = {{K::Tool, 0},   {K::Tool, 1},   {K::Tool, 2},   {K::Tool, 3},   {K::Tool, 4},
                          {K::Corner, 3}, {K::Corner, 2}, {K::Corner, 1}, {K::Corner, 0}, {K::Tool, 0}};
  LauncherState s;
  EXPECT_FALSE(s.FocusVisible());
  for (const Button& expected : order) {
    s.FocusNext(false);
    EXPECT_EQ(s.Focused(), expected) << expected.index;
    EXPECT_EQ(s.Highlighted(), expected) << "the focused button is lit";
  }
  EXPECT_TRUE(s.FocusVisible());
  // The loop ended on tool 0, so one step back wraps to corner 0, the end of the order.
  s.FocusNext(true);  // Shift+Tab from the first tool goes to the exit button
  EXPECT_EQ(s.Focused(), (Button{K::Corner, 0}));
  EXPECT_EQ(s.ActivateFocused(), (Press{Press::Target::Corner, 0}));
}

TEST(LauncherStateTest, ArrowsMoveAlongTheRowOfTheFocusedButton) {
  using K = Button::Kind;
  // Arrows wrap inside their own row and never cross to the other. Forward in the corner row
  // lowers the index, so 3 goes to 2 and 0 wraps to 3.
  struct Case {
    Button from;
    bool back;
    Button to;
  } cases[] = {
      {{K::Tool, 4}, false, {K::Tool, 0}},     {{K::Tool, 0}, true, {K::Tool, 4}},
      {{K::Corner, 3}, false, {K::Corner, 2}}, {{K::Corner, 0}, false, {K::Corner, 3}},
      {{K::Corner, 3}, true, {K::Corner, 0}},  {{K::Corner, 1}, true, {K::Corner, 2}},
  };
  for (const Case& c : cases) {
    // A fresh state for each case keeps the focus of the previous one from deciding the result.
    LauncherState s;
    s.Focus(c.from);
    s.FocusAlongRow(c.back);
    EXPECT_EQ(s.Focused(), c.to) << c.from.index << (c.back ? " back" : " forward");
  }
}

TEST(LauncherStateTest, TheFirstKeyLandsOnTheLitButtonAndAPressFocusesWithoutShowingIt) {
  LauncherState s;
  s.HoverCorner(1);
  // Without the hover this first step would land on tool 0, as in the Tab test; the lit button
  // takes precedence.
  s.FocusNext(false);
  EXPECT_EQ(s.Focused(), (Button{Button::Kind::Corner, 1}));

  LauncherState mouse;
  // With nothing focused there is nothing to activate.
  EXPECT_EQ(mouse.ActivateFocused(), std::nullopt);
  mouse.Focus({Button::Kind::Tool, 2});
  EXPECT_FALSE(mouse.FocusVisible());
  EXPECT_EQ(mouse.ActivateFocused(), (Press{Press::Target::Tool, 2}));
  // Focus given by a press is hidden but still counts as the starting point, so forward goes from
  // 2 to 3, and the key makes it visible.
  mouse.FocusAlongRow(false);
  EXPECT_EQ(mouse.Focused(), (Button{Button::Kind::Tool, 3}));
  EXPECT_TRUE(mouse.FocusVisible());
}

}  // namespace
}  // namespace quenby::shell
