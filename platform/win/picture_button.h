#pragma once
// The picture buttons of the icon library's header band: a flat square that
// draws its own picture, lit while the mouse is over it, grey while disabled.
// A click sends WM_COMMAND with its id to the parent, as a button does.
#include "platform/win/child_window.h"

namespace quenby {

enum class ButtonPicture { Import, Export, ExportAll, Collections, Apply, DropArrow };

class PictureButton : public ChildWindow {
 public:
  explicit PictureButton(ButtonPicture picture) : picture_(picture) {}
  void Enable(bool enabled);
  bool IsEnabled() const { return IsWindowEnabled(Handle()) != FALSE; }

 protected:
  WindowClass Class() const override { return {L"Quenby.PictureButton", 0, false, IDC_HAND}; }
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnMouseMove(const MouseEvent& mouse) override;
  void OnMouseLeave() override;
  bool OnMouseUp(const MouseEvent& mouse) override;
  void OnEnable(bool) override { InvalidateRect(Handle(), nullptr, FALSE); }

 private:
  void DrawPicture(HDC dc, const RECT& box, COLORREF ink, COLORREF accent) const;

  ButtonPicture picture_;
  bool hot_ = false;
};

}  // namespace quenby
