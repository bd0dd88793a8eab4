#pragma once
// A page of a wizard (and the crop editor's button bar): a panel whose owner
// adds and moves its controls at 96-DPI positions, scaled with the window.
// Siblings are clipped, so that a page never paints over the crop editor.
#include "platform/win/child_window.h"

namespace quenby {

class WizardPage : public Panel {
 public:
  using Window::AddControl;
  using Window::MoveControl;
  using Window::SetControlFont;

 protected:
  ChildStyle Style() const override { return {WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT}; }
};

}  // namespace quenby
