/*
 * Cuts the window down to a ring and fills what is left with the highlight colour.
 */
#include "creator/win/highlight_frame.h"

namespace quenby::creator {

void HighlightFrame::ShapeAsRing() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int thickness = Scale(2);
  GdiRegion ring(CreateRectRgn(0, 0, client.right, client.bottom));
  // With a thickness of 2, a 28 by 28 client loses the square from 2 to 26.
  GdiRegion inside(CreateRectRgn(thickness, thickness, client.right - thickness, client.bottom - thickness));
  CombineRgn(ring.get(), ring.get(), inside.get(), RGN_DIFF);
  // The window owns the region from here on.
  if (SetWindowRgn(Handle(), ring.get(), TRUE)) ring.release();
}

void HighlightFrame::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_HIGHLIGHT));
}

// A window region does not follow a resize, so the ring is cut anew.
void HighlightFrame::OnSize(UINT /*kind*/, int /*width*/, int /*height*/) { ShapeAsRing(); }

}  // namespace quenby::creator
