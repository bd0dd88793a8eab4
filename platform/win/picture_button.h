#pragma once
// The picture buttons of the icon library's header band: a flat square that
// draws its own picture, lit while the mouse is over it, grey while disabled.
// A click, Enter or Space (or a screen reader's default action) sends
// WM_COMMAND with its id to the parent, as a button does. It is a tab stop
// with a focus rectangle, and screen readers see a push button named by the
// text it is given (the word shown beside it, or what it does).
//
//   PictureButton importButton{ButtonPicture::Import, L"输入"};
//   importButton.Create(window, {12, 6, 40, 40}, kImportId);
#include <string>

#include "platform/win/accessible.h"
#include "platform/win/child_window.h"

namespace quenby {

enum class ButtonPicture { Import, Export, ExportAll, Collections, Apply, DropArrow };

class PictureButton : public ChildWindow, private AccessibleModel {
 public:
  PictureButton(ButtonPicture picture, std::wstring name) : picture_(picture), name_(std::move(name)) {}
  void Enable(bool enabled);
  bool IsEnabled() const { return IsWindowEnabled(Handle()) != FALSE; }
  bool IsPressed() const { return pressed_; }

 protected:
  WindowClass Class() const override { return {L"Quenby.PictureButton", 0, false, IDC_HAND}; }
  ChildStyle Style() const override { return {WS_TABSTOP}; }
  void OnCreate() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  bool OnMouseMove(const MouseEvent& mouse) override;
  void OnMouseLeave() override;
  bool OnMouseUp(const MouseEvent& mouse) override;
  bool OnKeyDown(UINT key) override;
  void OnFocusChanged(bool gained) override;
  void OnEnable(bool) override { InvalidateRect(Handle(), nullptr, FALSE); }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Inks {
    COLORREF ink;
    COLORREF accent;
    COLORREF paper;  // the sheets of the export pictures
  };
  void DrawPicture(HDC dc, const RECT& box, const Inks& inks) const;
  void Click(bool queued);
  void SetPressed(bool pressed);
  AccessibleItem Item(int item) const override;
  bool DoDefaultAction(int item) override;

  ButtonPicture picture_;
  std::wstring name_;
  bool hot_ = false;
  bool pressed_ = false;  // Space held down
  AccessibleSurface accessible_{*this};
};

}  // namespace quenby
