#pragma once
// What every window of the folder locker shares: the program icon, password
// boxes, coloured labels and ending the program when the window goes.
#include <functional>
#include <string>
#include <thread>

#include "locker/win/secret_text.h"
#include "platform/win/window.h"

namespace quenby::locker {

// The program icon at a size in pixels; shared, never destroyed.
HICON ProgramIcon(int size);
// Places a window with its centre at 42.5 percent of the screen height.
void centerform(HWND window);

// Width in pixels of the work area (the screen without the taskbar) of the
// monitor the window is on.
int WorkAreaWidth(HWND window);

// Ends the program: no further window events run after the current one.
void EndProgram();

class LockerForm : public Window {
 public:
  ~LockerForm() override;
  // True while slow work (a password check) runs for this window.
  bool Busy() const { return worker_.joinable(); }

 protected:
  // Runs work on a worker thread and then done on the window's thread. Meanwhile
  // the window stays responsive, shows the busy pointer and its controls are
  // disabled, so nothing can be pressed twice. A window closed meanwhile waits
  // for the work and drops done.
  void RunBusy(std::function<void()> work, std::function<void()> done);

  // A password box showing "*". Every box takes the same number of
  // characters (locker/core/password_rules.h) and says so when typing reaches it.
  HWND AddPasswordBox(const Rect96& rect, int id);
  // The program icon as a 32-pixel picture.
  HWND AddIconPicture(int x, int y);
  // A label in bold, optionally coloured.
  HWND AddBoldLabel(const std::wstring& text, const Rect96& rect, COLORREF colour = CLR_INVALID);
  // Width in 96-DPI pixels that text needs in a control's font.
  int TextWidth96(HWND control, const std::wstring& text) const;

  // Closing this window ends the program unless the window says otherwise.
  virtual bool EndsProgramWhenClosed() const { return true; }
  bool OnSetCursor(int hitTest) override;
  void OnDestroy() override;
  // Icons are loaded anew at the new size; derived windows call this first.
  void OnDpiChanged() override;
  // The password boxes' notifications; derived windows call this for what they do not handle.
  bool OnCommand(int id, int code, HWND control) override;
  bool OnTimer(UINT_PTR id) override;

 private:
  void SetControlsEnabled(bool enabled);
  void FinishWork();
  // A balloon under the box that reached the limit, gone after a while or at the next change.
  void ShowLimitTip(HWND box);
  void HideLimitTip();

  std::vector<HWND> iconPictures_;
  std::vector<HWND> passwordBoxes_;
  WindowHandle limitTip_;
  std::wstring limitNote_;
  std::thread worker_;
  std::function<void()> done_;
  std::vector<HWND> disabledControls_;
};

}  // namespace quenby::locker
