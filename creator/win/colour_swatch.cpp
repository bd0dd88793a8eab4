/*
 * Fills its whole client area with one stored colour; a new colour shows at the next paint.
 */
#include "creator/win/colour_swatch.h"

namespace quenby::creator {

void ColourSwatch::SetColour(COLORREF colour) {
  colour_ = colour;
  // No erase is needed first: OnPaint covers the whole client area.
  InvalidateRect(Handle(), nullptr, FALSE);
}

void ColourSwatch::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  if (colour_ == CLR_INVALID) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  GdiBrush brush(CreateSolidBrush(colour_));
  FillRect(dc, &client, brush.get());
}

}  // namespace quenby::creator
