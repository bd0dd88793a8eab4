#pragma once
// The base of every top-level window. Derive, override OnCreate to add the
// controls at their 96-DPI positions and OnMessage for the rest:
//
//   class AboutBox : public quenby::Window {
//    protected:
//     void OnCreate() override { close_ = AddControl(WC_BUTTONW, L"Close", BS_PUSHBUTTON, {10, 10, 75, 23}, IDCANCEL); }
//     LRESULT OnMessage(UINT m, WPARAM w, LPARAM l) override {
//       if (m == WM_COMMAND && LOWORD(w) == IDCANCEL) { Close(); return 0; }
//       return Window::OnMessage(m, w, l);
//     }
//   };
//   about.Create({.caption = L"About", .clientSize = {265, 247}, .owner = launcher});
//   about.ShowModal();     // or Show() for a modeless window
//
// The object is bound to its HWND at WM_NCCREATE. No exception crosses the
// window procedure: an ObjectError shows its description in a box (through the
// prompt seam), anything else a generic one. Controls added with AddControl
// are moved and re-fonted on WM_DPICHANGED. WindowSlot<T> keeps a window that
// exists at most once.
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/dpi.h"
#include "platform/win/handles.h"

namespace quenby {

enum class Placement { CentreScreen, CentreOwner, SystemDefault };

struct WindowOptions {
  std::wstring caption;
  Size96 clientSize;
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  DWORD exStyle = WS_EX_CONTROLPARENT;  // Tab moves between controls
  HWND owner = nullptr;
  Placement placement = Placement::CentreScreen;
  COLORREF background = RGB(240, 240, 240);
  HICON icon = nullptr;  // borrowed; the caller keeps it alive
};

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window hidden; false when the system refused.
  bool Create(const WindowOptions& options);
  HWND Handle() const { return hwnd_; }
  bool IsLoaded() const { return hwnd_ != nullptr; }

  void Show(int command = SW_SHOW);
  // Runs a message loop until the window closes; the owner is disabled meanwhile.
  void ShowModal();
  bool IsModal() const { return modal_; }
  // WM_CLOSE, as the close box does.
  void Close();
  void Destroy();

  UINT Dpi() const { return dpi_; }
  int Scale(int pixels96) const { return ScaleForDpi(pixels96, dpi_); }
  RECT ScaleRect(const Rect96& rect) const;
  HFONT Font() const { return font_.get(); }
  HFONT BoldFont() const { return boldFont_.get(); }

 protected:
  virtual void OnCreate() {}
  // Every message; call Window::OnMessage for the default handling.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // After the window and its registered controls were rescaled.
  virtual void OnDpiChanged() {}

  // A child control at a 96-DPI rectangle, in the window's font, kept in place
  // at any DPI. WS_CHILD | WS_VISIBLE are added to style.
  HWND AddControl(const wchar_t* className, const std::wstring& text, DWORD style, const Rect96& rect, int id,
                  DWORD exStyle = 0);
  // Moves a registered control (or any child) to a new 96-DPI rectangle.
  void MoveControl(HWND control, const Rect96& rect);
  Rect96 ControlRect(HWND control) const;
  void UseBoldFont(HWND control);
  // Command identifier of the item picked from a popup menu at a screen point, 0 when none.
  UINT TrackPopup(HMENU menu, POINT screen) const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void MakeFonts();
  void HandleDpiChange(UINT dpi, const RECT& suggested);
  void PlaceWindow(const WindowOptions& options);

  struct Control {
    HWND hwnd;
    Rect96 rect;
    bool bold;
  };

  HWND hwnd_ = nullptr;
  UINT dpi_ = kBaseDpi;
  Size96 clientSize_;
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  bool modal_ = false;
  GdiFont font_;
  GdiFont boldFont_;
  GdiBrush background_;
  COLORREF backgroundColour_ = 0;
  std::vector<Control> controls_;
};

// A window that exists at most once: Load creates it when it is not loaded,
// or gives the loaded one back. A closed window is created anew next time.
template <typename T>
class WindowSlot {
 public:
  T* Get() const { return window_ && window_->IsLoaded() ? window_.get() : nullptr; }
  bool Loaded() const { return Get() != nullptr; }

  // Returns the window, or nullptr when it could not be created.
  template <typename... Args>
  T* Load(HWND owner, Args&&... args) {
    if (Loaded()) return window_.get();
    auto fresh = std::make_unique<T>(std::forward<Args>(args)...);
    if (!fresh->Create(owner)) return nullptr;
    window_ = std::move(fresh);
    return window_.get();
  }

  void Unload() {
    if (window_) window_->Destroy();
    window_.reset();
  }

 private:
  std::unique_ptr<T> window_;
};

// Runs the program's message loop until WM_QUIT; returns its exit code. Tab
// and Enter/Esc work in every window that has WS_EX_CONTROLPARENT.
int RunMessageLoop();

}  // namespace quenby
