#include "shell/core/launcher_state.h"

namespace quenby::shell {

std::array<Rect96, kToolCount> LauncherState::HomeRects() {
  std::array<Rect96, kToolCount> rects;
  rects.fill(layout::kDescriptionHome);
  return rects;
}

void LauncherState::HoverTool(int i) {
  toolHighlighted_[lastTool_] = false;
  toolHighlighted_[i] = true;
  descriptionRect_[i] = {layout::kDescriptionLeft, layout::kDescriptionTop, layout::kDescriptionSize.width,
                         layout::kDescriptionSize.height};
  descriptionVisible_[lastTool_] = false;
  descriptionVisible_[i] = true;
  lastTool_ = static_cast<std::int16_t>(i);
  headline_ = Headline::Tool;
  instructionsVisible_ = false;
}

void LauncherState::HoverCorner(int i) {
  cornerHighlighted_[lastCorner_] = false;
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
  pressed_.reset();
  return press;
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
