#pragma once
// The launcher LauncherWindow: a picture-skinned window with five tool buttons and four
// corner buttons. Hovering shows what a tool does, releasing the mouse after
// a press on a button opens it; Tab and the arrows reach every button and
// Enter or Space runs it. Screen readers see the nine buttons as push buttons
// named by their headline or tip. Closing it closes every window it opened
// and ends the program.
//
//   LauncherWindow launcher(windows);
//   if (launcher.Create(nullptr)) { launcher.Show(); RunMessageLoop(); }
#include <array>

#include "platform/win/accessible.h"
#include "platform/win/handles.h"
#include "platform/win/window.h"
#include "shell/core/about_follower.h"
#include "shell/core/launcher_state.h"
#include "shell/win/about_box.h"
#include "shell/win/launcher_tools.h"

namespace quenby::shell {

class LauncherWindow : public Window, private AccessibleModel {
 public:
  explicit LauncherWindow(LauncherTools windows);

  const LauncherState& State() const { return state_; }
  // The texts the labels show now (what the window paints).
  std::wstring HeadlineText() const;
  const AboutBox* ProgramAboutBox() const { return aboutBox_.Get(); }

 protected:
  WindowClass Class() const override;
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
  bool OnPrintClient(HDC dc) override;
  void OnDpiChanged() override;
  void OnSize(UINT kind, int width, int height) override;
  std::optional<LRESULT> OnNotify(int id, NMHDR& header) override;
  // Any button presses and releases the tool or corner under it; a double
  // click is one more press.
  bool OnMouseMove(const MouseEvent& mouse) override;
  bool OnMouseDown(const MouseEvent& mouse) override;
  bool OnDoubleClick(const MouseEvent& mouse) override;
  bool OnMouseUp(const MouseEvent& mouse) override;
  void OnMouseLeave() override { MouseLeft(); }
  void OnCaptureLost() override;
  bool OnSetCursor(int hitTest) override;
  bool OnKeyDown(UINT key) override { return KeyPressed(key); }
  UINT DialogKeys() const override { return DLGC_WANTALLKEYS; }
  // The focus ring shows only while the launcher has the focus.
  void OnFocusChanged(bool gained) override;
  void OnEnable(bool enabled) override { Enabled(enabled); }
  void OnShowWindow(bool shown) override;
  bool OnClose() override;
  void OnDestroy() override { PostQuitMessage(0); }
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadPictures();
  void MakeLabelFonts();
  void AddTooltips();
  // The whole client area into target (the screen's, or one that WM_PRINTCLIENT gives).
  void Paint(HDC target);
  void DrawPicture(HDC dc, HBITMAP picture, const Rect96& rect) const;
  void DrawLabel(HDC dc, const wchar_t* text, const Rect96& rect, HFONT font, UINT format) const;
  static Rect96 ButtonRect(Button button);
  Hit HitAt(POINT client) const;
  void MouseMoved(POINT client);
  void MouseLeft();
  void MousePressed(POINT client);
  void MouseReleased();
  // Tab, Shift+Tab and the arrows move the focus; Enter and Space run the
  // focused button. False for any other key.
  bool KeyPressed(UINT key);
  void Run(Press press);
  void Enabled(bool enabled);
  const wchar_t* TipText(UINT_PTR corner) const;
  void OpenTool(int index);
  void UseCorner(int index);
  void StartFolderLocker();
  void OpenWebSite();
  void FollowWithAbout();
  void UnloadWindows();
  void Refresh();
  // Screen readers (launcher_accessible.cpp): the tools are items 1 to 5,
  // the corner buttons 6 to 9.
  int ItemCount() const override;
  AccessibleItem Item(int item) const override;
  int FocusedItem() const override;
  bool DoDefaultAction(int item) override;
  void AnnounceFocus() const;

  LauncherTools windows_;
  LauncherState state_;
  AboutFollower aboutFollower_;
  WindowSlot<AboutBox> aboutBox_;
  GdiBitmap background_;
  std::array<GdiBitmap, kToolCount> toolHighlights_;
  std::array<GdiBitmap, kCornerCount> cornerHighlights_;
  Cursor hand_;
  GdiFont brandNameFont_;
  GdiFont brandTaglineFont_;
  GdiFont versionMarkFont_;
  HWND tooltip_ = nullptr;  // owned by the launcher's window, which destroys it
  bool shown_ = false;
  bool trackingLeave_ = false;
  std::optional<Hit> lastHit_;
  AccessibleSurface accessible_{*this};
};

}  // namespace quenby::shell
