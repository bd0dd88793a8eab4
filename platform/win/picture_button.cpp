/*
 * Paints a button from plain polygons and boxes and turns mouse events into its lit state and its
 * click. The mouse handlers and Enable only change state and invalidate; OnPaint then reads hot_
 * and the window's enabled state to pick the colours, and DrawPicture draws with them. The click
 * goes to the parent as WM_COMMAND.
 */
#include "platform/win/picture_button.h"

#include <algorithm>
#include <vector>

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

void PictureButton::Enable(bool enabled) {
  EnableWindow(Handle(), enabled);
  InvalidateRect(Handle(), nullptr, FALSE);
}

// Pictures on a 32-unit square, scaled to the button.
void PictureButton::DrawPicture(HDC dc, const RECT& box, COLORREF ink, COLORREF accent) const {
  // The picture uses the largest centred square: a 40 by 30 box gives size 30 and moves it 5 to
  // the right.
  const int size = std::min(box.right - box.left, box.bottom - box.top);
  const int ox = box.left + (box.right - box.left - size) / 2;
  const int oy = box.top + (box.bottom - box.top - size) / 2;
  auto at = [&](int x, int y) { return POINT{ox + x * size / 32, oy + y * size / 32}; };
  auto rect = [&](int l, int t, int r, int b, COLORREF c) {
    // Both corners are scaled, rather than a corner and a width, so shapes that share a grid
    // coordinate meet without a gap.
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
      rect(7, 7, 19, 26, RGB(255, 255, 255));
      rect(12, 14, 22, 18, accent);
      FillPolygon(dc, {at(21, 9), at(29, 16), at(21, 23)}, accent);
      break;
    case ButtonPicture::ExportAll:  // three stacked sheets
      // Each sheet lies 5 units further right and down and covers part of the one before. The
      // last, from (14, 14) to (28, 32), is in front and alone gets the accent.
      for (int i = 0; i < 3; ++i) {
        rect(4 + i * 5, 4 + i * 5, 18 + i * 5, 22 + i * 5, ink);
        rect(6 + i * 5, 6 + i * 5, 16 + i * 5, 20 + i * 5, i == 2 ? accent : RGB(255, 255, 255));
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

// Repaints the whole client area whatever part is dirty. The fill covers every pixel, which is why
// the invalidations here need no background erase.
void PictureButton::OnPaint(HDC dc, const RECT&) {
  RECT client{};
  GetClientRect(Handle(), &client);
  const bool enabled = IsEnabled();
  FillBox(dc, 0, 0, client.right, client.bottom, hot_ && enabled ? RGB(214, 228, 246) : RGB(236, 241, 248));
  if (hot_ && enabled) {
    GdiBrush frame(CreateSolidBrush(RGB(120, 160, 215)));
    FrameRect(dc, &client, frame.get());
  }
  // From the shorter side, so that a narrow button (the drop arrow) keeps room for its picture.
  const int inset = std::min(client.right - client.left, client.bottom - client.top) / 6;
  // A 60 by 30 button has an inset of 5, leaving 50 by 20 for the picture.
  RECT picture{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
  // The disabled look: the same picture in greys.
  DrawPicture(dc, picture, enabled ? RGB(60, 78, 110) : RGB(150, 150, 150),
              enabled ? RGB(30, 130, 220) : RGB(190, 190, 190));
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
  // A left release on a disabled button is still reported as handled but sends nothing. The send
  // returns only after the parent has dealt with the command.
  if (IsEnabled()) {
    SendMessageW(GetParent(Handle()), WM_COMMAND, MAKEWPARAM(Id(), BN_CLICKED), reinterpret_cast<LPARAM>(Handle()));
  }
  return true;
}

}  // namespace quenby
