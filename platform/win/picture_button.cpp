#include "platform/win/picture_button.h"

#include <algorithm>
#include <vector>

#include "platform/win/high_contrast.h"

namespace quenby {
namespace {

// The pen has the fill's colour because Polygon also outlines the shape, by default in black.
void FillPolygon(HDC dc, const std::vector<POINT>& points, COLORREF colour) {
  GdiBrush brush(CreateSolidBrush(colour));
  GdiPen pen(CreatePen(PS_SOLID, 1, colour));
  SelectGuard b(dc, brush.get());
  SelectGuard p(dc, pen.get());
  Polygon(dc, points.data(), static_cast<int>(points.size()));
}

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  GdiBrush brush(CreateSolidBrush(colour));
  RECT box{left, top, right, bottom};
  FillRect(dc, &box, brush.get());
}

}  // namespace

void PictureButton::OnCreate() { SetWindowTextW(Handle(), name_.c_str()); }

void PictureButton::Enable(bool enabled) {
  EnableWindow(Handle(), enabled);
  if (!enabled) SetPressed(false);
  InvalidateRect(Handle(), nullptr, FALSE);
  AccessibleSurface::StateChanged(Handle(), 0);
}

// Pictures on a 32-unit square, scaled to the button.
void PictureButton::DrawPicture(HDC dc, const RECT& box, const Inks& inks) const {
  const COLORREF ink = inks.ink;
  const COLORREF accent = inks.accent;
  const int size = std::min(box.right - box.left, box.bottom - box.top);
  const int ox = box.left + (box.right - box.left - size) / 2;
  const int oy = box.top + (box.bottom - box.top - size) / 2;
  auto at = [&](int x, int y) { return POINT{ox + x * size / 32, oy + y * size / 32}; };
  auto rect = [&](int l, int t, int r, int b, COLORREF c) {
    const POINT a = at(l, t), z = at(r, b);
    FillBox(dc, a.x, a.y, z.x, z.y, c);
  };
  switch (picture_) {
    case ButtonPicture::Import:  // an arrow down into a tray
      rect(5, 22, 27, 28, ink);
      rect(13, 4, 19, 14, accent);
      FillPolygon(dc, {at(8, 13), at(24, 13), at(16, 21)}, accent);
      break;
    case ButtonPicture::Export:  // a sheet with an arrow leaving it
      rect(5, 5, 21, 28, ink);
      rect(7, 7, 19, 26, inks.paper);
      rect(12, 14, 22, 18, accent);
      FillPolygon(dc, {at(21, 9), at(29, 16), at(21, 23)}, accent);
      break;
    case ButtonPicture::ExportAll:  // three stacked sheets
      for (int i = 0; i < 3; ++i) {
        rect(4 + i * 5, 4 + i * 5, 18 + i * 5, 22 + i * 5, ink);
        rect(6 + i * 5, 6 + i * 5, 16 + i * 5, 20 + i * 5, i == 2 ? accent : inks.paper);
      }
      break;
    case ButtonPicture::Collections:  // a two-by-two set of tiles
      rect(4, 4, 15, 15, accent);
      rect(17, 4, 28, 15, ink);
      rect(4, 17, 15, 28, ink);
      rect(17, 17, 28, 28, accent);
      break;
    case ButtonPicture::Apply:  // a tick
      FillPolygon(dc, {at(4, 16), at(9, 11), at(14, 17), at(25, 5), at(29, 10), at(14, 27)}, accent);
      break;
    case ButtonPicture::DropArrow:  // a triangle pointing down, as wide as the button
      FillPolygon(dc, {at(0, 10), at(32, 10), at(16, 26)}, ink);
      break;
  }
}

void PictureButton::OnPaint(HDC dc, const RECT&) {
  RECT client{};
  GetClientRect(Handle(), &client);
  const bool enabled = IsEnabled();
  const bool lit = (hot_ || pressed_) && enabled;
  const bool contrast = IsHighContrast();
  // In high contrast the system's button and highlight colours, so that the
  // pictures read on whatever the user's theme is.
  COLORREF face = lit ? RGB(214, 228, 246) : RGB(236, 241, 248);
  COLORREF frame = RGB(120, 160, 215);
  Inks inks{enabled ? RGB(60, 78, 110) : RGB(150, 150, 150), enabled ? RGB(30, 130, 220) : RGB(190, 190, 190),
            RGB(255, 255, 255)};
  if (contrast) {
    face = GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    frame = GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    const COLORREF ink = GetSysColor(!enabled ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    inks = {ink, ink, face};
  }
  FillBox(dc, 0, 0, client.right, client.bottom, face);
  if (lit || contrast) {
    GdiBrush edge(CreateSolidBrush(frame));
    FrameRect(dc, &client, edge.get());
  }
  // From the shorter side, so that a narrow button (the drop arrow) keeps room for its picture.
  const int inset = std::min(client.right - client.left, client.bottom - client.top) / 6;
  RECT picture{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
  if (pressed_) OffsetRect(&picture, 1, 1);
  DrawPicture(dc, picture, inks);
  if (GetFocus() == Handle()) {
    RECT ring = client;
    InflateRect(&ring, -2, -2);
    SetTextColor(dc, contrast ? frame : RGB(0, 0, 0));
    SetBkColor(dc, face);
    DrawFocusRect(dc, &ring);
  }
}

bool PictureButton::OnMouseMove(const MouseEvent&) {
  // Leave tracking ends after one WM_MOUSELEAVE, so it is requested once per entry; hot_ marks it
  // as pending and spares a repaint on every move.
  if (!hot_) {
    hot_ = true;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
    TrackMouseEvent(&track);
    InvalidateRect(Handle(), nullptr, FALSE);
  }
  return true;
}

void PictureButton::OnMouseLeave() {
  // Clearing this also lets the next move ask for leave tracking again.
  hot_ = false;
  InvalidateRect(Handle(), nullptr, FALSE);
}

bool PictureButton::OnMouseUp(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  Click(false);
  return true;
}

// Enter clicks; Space as a button does: pressed while held, a click
// when it is let go.
bool PictureButton::OnKeyDown(UINT key) {
  if (key == VK_RETURN) {
    // Without the dialog navigation: queued behind the character Enter
    // leaves, which would otherwise close a menu the click opens.
    Click(true);
    return true;
  }
  if (key == VK_SPACE) {
    SetPressed(true);
    return true;
  }
  return false;
}

void PictureButton::OnFocusChanged(bool gained) {
  if (!gained) SetPressed(false);
  InvalidateRect(Handle(), nullptr, FALSE);
  if (gained) AccessibleSurface::FocusMoved(Handle(), 0);
}

LRESULT PictureButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // As a push button: the focused one is the default, so that the dialog
      // navigation clicks it on Enter (with no character left behind for a
      // menu that the click opens); Tab, the arrows and Esc stay with it.
      return DLGC_BUTTON | (GetFocus() == Handle() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE: return 0;  // the default look is the focus rectangle
    case WM_KEYUP:
      if (wParam == VK_SPACE && pressed_) {
        SetPressed(false);
        Click(false);
        return 0;
      }
      break;
    case WM_GETOBJECT:
      if (const LRESULT object = accessible_.Answer(Handle(), wParam, lParam)) return object;
      break;
    case WM_NCDESTROY: accessible_.Disconnect(); break;
    default: break;
  }
  return ChildWindow::OnMessage(message, wParam, lParam);
}

void PictureButton::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  InvalidateRect(Handle(), nullptr, FALSE);
  AccessibleSurface::StateChanged(Handle(), 0);
}

// Queued for a screen reader, whose call must return before a menu or a
// dialog that the command opens.
void PictureButton::Click(bool queued) {
  if (!IsEnabled()) return;
  const WPARAM command = MAKEWPARAM(Id(), BN_CLICKED);
  const auto self = reinterpret_cast<LPARAM>(Handle());
  if (queued) {
    PostMessageW(GetParent(Handle()), WM_COMMAND, command, self);
  } else {
    SendMessageW(GetParent(Handle()), WM_COMMAND, command, self);
  }
}

AccessibleItem PictureButton::Item(int) const {
  AccessibleItem self;
  self.name = name_;
  self.role = ROLE_SYSTEM_PUSHBUTTON;
  self.state = pressed_ ? STATE_SYSTEM_PRESSED : 0;
  self.defaultAction = L"按下";
  return self;
}

bool PictureButton::DoDefaultAction(int item) {
  if (item != 0 || !IsEnabled()) return false;
  Click(true);
  return true;
}

}  // namespace quenby
