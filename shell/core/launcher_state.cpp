/*
 * Keeps the launcher's highlights, texts, pending press and keyboard focus in step. Mouse hovers
 * over buttons and focus moves both end in HoverTool or HoverCorner, which put out the last lit
 * button before lighting the new one. lastTool_ and lastCorner_ remember where the light was, so
 * clearing those two entries is enough. A press is stored until Release hands it over, while
 * ActivateFocused builds one directly from the focus without storing it.
 */
#include "shell/core/launcher_state.h"

namespace quenby::shell {
namespace {

constexpr int kButtonCount = kToolCount + kCornerCount;

// Left to right as the buttons stand: the tools, then the corner buttons,
// whose indexes run from the right-hand corner leftwards.
constexpr std::array<Button, kButtonCount> kTabOrder{{
    {Button::Kind::Tool, 0},
    {Button::Kind::Tool, 1},
    {Button::Kind::Tool, 2},
    {Button::Kind::Tool, 3},
    {Button::Kind::Tool, 4},
    {Button::Kind::Corner, 3},
    {Button::Kind::Corner, 2},
    {Button::Kind::Corner, 1},
    {Button::Kind::Corner, 0},
}};

int TabPosition(Button button) {
  for (int i = 0; i < kButtonCount; ++i) {
    if (kTabOrder[i] == button) return i;
  }
  return 0;
}

}  // namespace

std::array<Rect96, kToolCount> LauncherState::HomeRects() {
  std::array<Rect96, kToolCount> rects;
  rects.fill(layout::kDescriptionHome);
  return rects;
}

// i must be a valid tool index. The old tool is cleared before the new one is set, so hovering the
// same tool again leaves it lit and its description visible.
void LauncherState::HoverTool(int i) {
  toolHighlighted_[lastTool_] = false;
  cornerHighlighted_[lastCorner_] = false;
  toolHighlighted_[i] = true;
  descriptionRect_[i] = {layout::kDescriptionLeft, layout::kDescriptionTop, layout::kDescriptionSize.width,
                         layout::kDescriptionSize.height};
  descriptionVisible_[lastTool_] = false;
  descriptionVisible_[i] = true;
  lastTool_ = static_cast<std::int16_t>(i);
  headline_ = Headline::Tool;
  instructionsVisible_ = false;
}

// Headline and description stay those of the last tool.
void LauncherState::HoverCorner(int i) {
  cornerHighlighted_[lastCorner_] = false;
  toolHighlighted_[lastTool_] = false;
  cornerHighlighted_[i] = true;
  lastCorner_ = static_cast<std::int16_t>(i);
}

void LauncherState::HoverBackground() {
  toolHighlighted_[lastTool_] = false;
  cornerHighlighted_[lastCorner_] = false;
  descriptionVisible_[lastTool_] = false;
  headline_ = Headline::RuntimeWelcome;
  instructionsVisible_ = true;
}

void LauncherState::PressTool(int i) {
  toolHighlighted_[lastTool_] = false;
  pressed_ = Press{Press::Target::Tool, i};
}

void LauncherState::PressCorner(int i) {
  cornerHighlighted_[lastCorner_] = false;
  pressed_ = Press{Press::Target::Corner, i};
}

std::optional<Press> LauncherState::Release() {
  std::optional<Press> press = pressed_;
  // Cleared here, so a second release without a new press gives nothing.
  pressed_.reset();
  return press;
}

std::optional<Button> LauncherState::Highlighted() const {
  if (toolHighlighted_[lastTool_]) return Button{Button::Kind::Tool, lastTool_};
  if (cornerHighlighted_[lastCorner_]) return Button{Button::Kind::Corner, lastCorner_};
  return std::nullopt;
}

void LauncherState::Light(Button button) {
  if (button.kind == Button::Kind::Tool) {
    HoverTool(button.index);
  } else {
    HoverCorner(button.index);
  }
}

Button LauncherState::StartOfNavigation(bool back, Button first, Button last) const {
  // The lit button itself is the start: after a hover over tool 2 the first Tab focuses tool 2,
  // not tool 3.
  if (std::optional<Button> lit = Highlighted()) return *lit;
  return back ? last : first;
}

void LauncherState::FocusNext(bool back) {
  Button next;
  if (focus_) {
    // Going back adds 8 of 9 positions, so the sum is never negative: from position 0 it reaches
    // 8, the exit corner.
    const int step = back ? kButtonCount - 1 : 1;
    next = kTabOrder[(TabPosition(*focus_) + step) % kButtonCount];
  } else {
    next = StartOfNavigation(back, kTabOrder.front(), kTabOrder.back());
  }
  focusCues_ = true;
  Focus(next);
}

void LauncherState::FocusAlongRow(bool back) {
  Button next;
  if (focus_) {
    const int count = focus_->kind == Button::Kind::Tool ? kToolCount : kCornerCount;
    // Corner indexes grow leftwards, so "forward" (rightwards) counts them down.
    const bool down = back == (focus_->kind == Button::Kind::Tool);
    // Corner 3 going forward becomes (3 + 3) % 4 = 2, one to the right; corner 0 wraps to 3.
    next = {focus_->kind, (focus_->index + (down ? count - 1 : 1)) % count};
  } else {
    next = StartOfNavigation(back, {Button::Kind::Tool, 0}, {Button::Kind::Tool, kToolCount - 1});
  }
  focusCues_ = true;
  Focus(next);
}

// Doesn't switch on the focus cues, so focus by mouse alone isn't drawn before a key has moved it.
void LauncherState::Focus(Button button) {
  focus_ = button;
  Light(button);
}

std::optional<Press> LauncherState::ActivateFocused() const {
  if (!focus_) return std::nullopt;
  return Press{focus_->kind == Button::Kind::Tool ? Press::Target::Tool : Press::Target::Corner, focus_->index};
}

Hit LauncherState::HitTest(int x96, int y96) const {
  for (int i = 0; i < kToolCount; ++i) {
    if (layout::ToolRect(i).Contains(x96, y96)) return {Hit::Kind::Tool, i};
  }
  for (int i = 0; i < kCornerCount; ++i) {
    if (layout::CornerRect(i).Contains(x96, y96)) return {Hit::Kind::Corner, i};
  }
  if (layout::kHeadline.Contains(x96, y96)) return {Hit::Kind::Label, 0};
  for (int i = 0; i < kToolCount; ++i) {
    // A hidden description keeps its rectangle, so visibility must be tested too.
    if (descriptionVisible_[i] && descriptionRect_[i].Contains(x96, y96)) return {Hit::Kind::Label, 0};
  }
  if (instructionsVisible_) {
    for (int i = 0; i < 3; ++i) {
      if (layout::InstructionRect(i).Contains(x96, y96)) return {Hit::Kind::Label, 0};
    }
  }
  return {Hit::Kind::Background, 0};
}

}  // namespace quenby::shell
