#pragma once
// What every window of the folder locker shares: the program icon, password
// boxes, coloured labels and ending the program when the window goes.
#include <string>

#include "locker/win/secret_text.h"
#include "platform/win/window.h"

namespace quenby::locker {

// The program icon at a size in pixels; shared, never destroyed.
HICON ProgramIcon(int size);
// Places a window with its centre at 42.5 percent of the screen height.
void centerform(HWND window);

// Ends the program: no further window events run after the current one.
void EndProgram();

class LockerForm : public Window {
 protected:
  // A password box showing "*"; maxChars 0 for no limit.
  HWND AddPasswordBox(const Rect96& rect, int id, int maxChars);
  // The program icon as a 32-pixel picture.
  HWND AddIconPicture(int x, int y);
  // A label in bold, optionally coloured.
  HWND AddBoldLabel(const std::wstring& text, const Rect96& rect, COLORREF colour = CLR_INVALID);
  // Width in 96-DPI pixels that text needs in a control's font.
  int TextWidth96(HWND control, const std::wstring& text) const;

  // Closing this window ends the program unless the window says otherwise.
  virtual bool EndsProgramWhenClosed() const { return true; }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Icons are loaded anew at the new size; derived windows call this first.
  void OnDpiChanged() override;

 private:
  struct ColouredLabel {
    HWND label;
    COLORREF colour;
  };
  std::vector<ColouredLabel> colouredLabels_;
  std::vector<HWND> iconPictures_;
};

}  // namespace quenby::locker
