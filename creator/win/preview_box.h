#pragma once
// The icon creator's preview box: paints what its owner draws (the source
// bitmap over a light background) and reports double-clicks.
#include <functional>

#include "platform/win/child_window.h"

namespace quenby::creator {

class PreviewBox : public ChildWindow {
 public:
  std::function<void(HDC)> onPaint;
  std::function<void()> onDoubleClick;

 protected:
  WindowClass Class() const override { return {L"Quenby.PreviewBox", CS_DBLCLKS, false}; }
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnDoubleClick(const MouseEvent& mouse) override;
};

}  // namespace quenby::creator
