#pragma once
// The base of every window we write, top-level or child. A window kind names
// its own class, gives its options, adds its controls at 96-DPI positions and
// handles typed hooks (or raw messages):
//
//   class AboutBox : public quenby::Window {
//    public:
//     explicit AboutBox(std::wstring version) : version_(std::move(version)) {}
//    protected:
//     WindowClass Class() const override { return {L"Quenby.AboutBox"}; }
//     WindowOptions Options() const override { return {.caption = L"About", .clientSize = {265, 247}}; }
//     void OnCreate() override {
//       AddControl(WC_BUTTONW, L"Close", BS_PUSHBUTTON, {10, 10, 75, 23}, IDOK);
//       OnClick(IDOK, [this] { EndModal(IDOK); });
//     }
//   };
//   AboutBox about(version);
//   if (about.Create(launcher)) int result = about.ShowModal();   // or Show() for a modeless window
//
// The object is bound to its HWND at WM_NCCREATE. No exception crosses the
// window procedure: an ObjectError shows its description in a box (through the
// prompt seam), anything else a generic one. Controls added with AddControl
// (and child windows) are moved and re-fonted on DPI changes; OnLayout runs at
// creation, on every resize and on every DPI change. Notifications of a
// control whose owner is attached (ControlOwner) go to that owner first.
// Mouse, keys, focus, owner-draw and control colours come as typed hooks and
// properties, so that a window kind rarely needs a raw message:
//
//   bool OnMouseDown(const MouseEvent& mouse) override { Select(mouse.at); return true; }
//   SetControlColours(note, RGB(255, 0, 0));    // red text on the window's colour
//
// WindowSlot<T> keeps a window that exists at most once.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/dpi.h"
#include "platform/win/control_owner.h"
#include "platform/win/font_roles.h"
#include "platform/win/handles.h"
#include "platform/win/window_class.h"

namespace quenby {

enum class Placement { CentreScreen, CentreOwner, SystemDefault };

// What the mouse does on the window's own area, where no control is.
enum class BodyMouse {
  Client,         // the window's own hooks get it
  DragsWindow,    // a press there moves the window, as on its caption
  PassesThrough,  // the window under this one gets it (a child's siblings or parent)
};

struct WindowOptions {
  std::wstring caption{};
  Size96 clientSize{};
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  DWORD exStyle = WS_EX_CONTROLPARENT;  // Tab moves between controls
  Placement placement = Placement::CentreScreen;
  COLORREF background = RGB(240, 240, 240);
  int iconResource = 0;    // the window's icon in the program's resources, 0 for none
  Size96 minClientSize{};  // tracking limits of a sizable window; 0 for none
  Size96 maxClientSize{};
  BodyMouse body = BodyMouse::Client;
};

enum class MouseButton { None, Left, Right, Middle };

struct MouseEvent {
  MouseButton button = MouseButton::None;  // None for moves and the wheel
  POINT at{};                              // client pixels
  UINT keys = 0;                           // MK_SHIFT, MK_CONTROL, MK_LBUTTON, ... held
  bool Shift() const { return (keys & MK_SHIFT) != 0; }
  bool Control() const { return (keys & MK_CONTROL) != 0; }
};

class Window : public ControlOwner {
 public:
  Window() = default;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // A top-level window, hidden, owned by `owner` (may be null); false when the
  // system refused or OnCreate failed. A loaded window is left as it is.
  bool Create(HWND owner);
  HWND Handle() const { return hwnd_; }
  bool IsLoaded() const { return hwnd_ != nullptr; }

  void Show(int command = SW_SHOW);
  // Runs a message loop until the window closes, with the owner disabled
  // meanwhile; returns what EndModal was given (IDCANCEL when closed otherwise).
  int ShowModal();
  bool IsModal() const { return modal_; }
  // Ends a modal run with a result; closes a modeless window.
  void EndModal(int result);
  // WM_CLOSE, as the close box does.
  void Close();
  void Destroy();

  UINT Dpi() const { return dpi_; }
  int Scale(int pixels96) const { return ScaleForDpi(pixels96, dpi_); }
  RECT ScaleRect(const Rect96& rect) const;
  // The client area in 96-DPI pixels.
  Size96 ClientSize96() const;
  HFONT Font(FontRole role = FontRole::Normal) const { return FontFor(role, dpi_); }
  HFONT BoldFont() const { return Font(FontRole::Bold); }

  // The text and background of a control of this window (label, check box,
  // edit box), answered by the window from now on; without a background
  // colour the control sits on the window's own.
  void SetControlColours(HWND control, COLORREF text, std::optional<COLORREF> back = std::nullopt);
  // Runs task on the window's thread; callable from any thread while this
  // object lives. Tasks still waiting when the window goes are dropped.
  void PostTask(std::function<void()> task);

 protected:
  // The kind's class. Every kind should name its own, so that tests and tools
  // find it by class; the default is the generic one.
  virtual WindowClass Class() const { return {L"Quenby.Window"}; }
  // Caption, size, styles and icon of a top-level window.
  virtual WindowOptions Options() const { return {}; }

  virtual void OnCreate() {}
  // Places controls; runs after OnCreate, on every resize and every DPI change.
  virtual void OnLayout() {}
  // After the window and its registered controls were rescaled.
  virtual void OnDpiChanged() {}
  // Typed hooks; return true (or a value) when handled.
  virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
  virtual std::optional<LRESULT> OnNotify(int /*id*/, NMHDR& /*header*/) { return std::nullopt; }
  virtual void OnSize(UINT /*kind*/, int /*width*/, int /*height*/) {}
  // Between BeginPaint and EndPaint.
  virtual void OnPaint(HDC /*dc*/, const RECT& /*dirty*/) {}
  // bar is SB_HORZ or SB_VERT; control is the scroll bar or trackbar, or null
  // for the window's own bars.
  virtual bool OnScroll(int /*bar*/, int /*code*/, HWND /*control*/) { return false; }
  virtual bool OnTimer(UINT_PTR /*id*/) { return false; }
  // screen is (-1, -1) when the menu key asked.
  virtual bool OnContextMenu(HWND /*target*/, POINT /*screen*/) { return false; }
  virtual void OnDropFiles(const std::vector<std::filesystem::path>& /*files*/) {}
  // The mouse; false leaves the message to the system.
  virtual bool OnMouseDown(const MouseEvent& /*mouse*/) { return false; }
  virtual bool OnMouseUp(const MouseEvent& /*mouse*/) { return false; }
  // Only for a class with CS_DBLCLKS; the press before it came as OnMouseDown.
  virtual bool OnDoubleClick(const MouseEvent& /*mouse*/) { return false; }
  virtual bool OnMouseMove(const MouseEvent& /*mouse*/) { return false; }
  // delta: WHEEL_DELTA for each notch away from the user, negative towards.
  virtual bool OnMouseWheel(int /*delta*/, const MouseEvent& /*mouse*/) { return false; }
  // Reported once after TrackMouseEvent asked for it.
  virtual void OnMouseLeave() {}
  // The mouse capture went to another window, or to none.
  virtual void OnCaptureLost() {}
  // true when the window set the cursor itself; hitTest is HTCLIENT, HTCAPTION, ...
  virtual bool OnSetCursor(int /*hitTest*/) { return false; }
  // A key press (WM_KEYDOWN); false leaves it to the system.
  virtual bool OnKeyDown(UINT /*key*/) { return false; }
  // A key message for the window or any of its controls, before the dialog
  // navigation sees it: shortcuts that work wherever the focus is. True when
  // taken; the message then goes no further.
  virtual bool TranslateShortcut(const MSG& /*key*/) { return false; }
  // The keys the window keeps from the dialog navigation (DLGC_WANTARROWS,
  // DLGC_WANTALLKEYS, ...); 0 for the system's answer.
  virtual UINT DialogKeys() const { return 0; }
  virtual void OnFocusChanged(bool /*gained*/) {}
  virtual void OnActivate(bool /*active*/) {}
  virtual void OnEnable(bool /*enabled*/) {}
  virtual void OnShowWindow(bool /*shown*/) {}
  // true when the window handled its closing itself; false closes it as
  // usual (a modal run ends).
  virtual bool OnClose() { return false; }
  // While the window and its controls still exist.
  virtual void OnDestroy() {}
  // An owner-drawn control of this window; true when drawn.
  virtual bool OnDrawItem(int /*id*/, const DRAWITEMSTRUCT& /*item*/) { return false; }
  // WM_PRINTCLIENT: true when the window drew its client area into dc.
  virtual bool OnPrintClient(HDC /*dc*/) { return false; }
  // Every message; call Window::OnMessage for the typed hooks and the default.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // A child control at a 96-DPI rectangle, in the window's font, kept in place
  // at any DPI. WS_CHILD | WS_VISIBLE are added to style.
  HWND AddControl(const wchar_t* className, const std::wstring& text, DWORD style, const Rect96& rect, int id,
                  DWORD exStyle = 0);
  // Moves a registered control (or any child) to a new 96-DPI rectangle.
  void MoveControl(HWND control, const Rect96& rect);
  Rect96 ControlRect(HWND control) const;
  void SetControlFont(HWND control, FontRole role);
  void UseBoldFont(HWND control) { SetControlFont(control, FontRole::Bold); }
  // Runs `handler` when the button (or menu item) with this id is clicked.
  void OnClick(int id, std::function<void()> handler);
  // Command identifier of the item picked from a popup menu at a screen point, 0 when none.
  UINT TrackPopup(HMENU menu, POINT screen) const;
  // Gives the focus to a control and selects all of its text (edit boxes).
  static void FocusAndSelectAll(HWND control);
  // The attached owner's answer to a control's notification, if any.
  std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam);
  // The answer to WM_CTLCOLOR* for a control given colours, or nothing.
  std::optional<LRESULT> ControlColours(HDC dc, HWND control);

 private:
  friend class ChildWindow;
  friend bool TranslateWindowMessage(HWND root, MSG& msg);
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> TypedHook(UINT message, WPARAM wParam, LPARAM lParam);
  // bounds: left, top, width, height.
  bool CreateHandle(const WindowClass& kind, const std::wstring& caption, DWORD style, DWORD exStyle, HWND parent,
                    const RECT& bounds, HMENU menuOrId);
  void LoadIcons();
  void PlaceWindow(const WindowOptions& options, HWND owner);
  void ApplyDpi(UINT dpi);
  void HandleDpiChange(UINT dpi, const RECT& suggested);
  void ColoursChanged();
  // Text and background of a label in the high-contrast theme.
  static LRESULT SystemControlColours(HDC dc);
  void TrackingLimits(MINMAXINFO& info) const;
  std::optional<LRESULT> MouseHook(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> HitTestBody(WPARAM wParam, LPARAM lParam);
  bool InClientArea(POINT screen) const;
  HBRUSH BackgroundBrush(std::optional<COLORREF> back);
  void RunPostedTasks();

  struct Control {
    HWND hwnd;
    Rect96 rect;
    FontRole font;
  };

  HWND hwnd_ = nullptr;
  UINT dpi_ = kBaseDpi;
  WindowOptions options_;
  bool modal_ = false;
  int modalResult_ = IDCANCEL;
  GdiBrush background_;
  Icon bigIcon_;
  Icon smallIcon_;
  std::vector<Control> controls_;
  std::vector<Window*> children_;  // our own child windows, rescaled with this one
  std::unordered_map<int, std::function<void()>> clicks_;
  struct Colours {
    COLORREF text;
    std::optional<COLORREF> back;
  };
  std::unordered_map<HWND, Colours> controlColours_;
  std::map<COLORREF, GdiBrush> backBrushes_;
  std::mutex postedLock_;
  HWND postTarget_ = nullptr;  // hwnd_, for other threads: guarded by postedLock_
  std::vector<std::function<void()>> posted_;
};

// A window that exists at most once: Load creates it when it is not loaded,
// or gives the loaded one back. A closed window is created anew next time.
template <typename T>
class WindowSlot {
 public:
  T* Get() const { return window_ && window_->IsLoaded() ? window_.get() : nullptr; }
  bool Loaded() const { return Get() != nullptr; }

  // Returns the window, or nullptr when it could not be created. The
  // arguments go to the constructor of a fresh window.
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
// What the message loops do with a message for the top-level window `root`
// (or one of its controls) before dispatching it: the window's shortcuts,
// then the dialog navigation. True when the message was used.
bool TranslateWindowMessage(HWND root, MSG& msg);

}  // namespace quenby
