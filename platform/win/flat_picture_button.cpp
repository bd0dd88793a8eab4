#include "platform/win/flat_picture_button.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/core/dpi.h"
#include "platform/win/handles.h"
#include "platform/win/high_contrast.h"

namespace quenby {
namespace {

constexpr COLORREF kInk = RGB(36, 74, 140);
constexpr COLORREF kFolderYellow = RGB(240, 196, 84);

// Drawn on a 16-unit grid in a square of side `size` at `at`.
void DrawGlyph(HDC dc, ButtonGlyph glyph, POINT at, int size, COLORREF ink) {
  const auto P = [&](int x, int y) { return POINT{at.x + x * size / 16, at.y + y * size / 16}; };
  GdiPen pen(CreatePen(PS_SOLID, std::max(2, size / 10), ink));
  GdiBrush fill(CreateSolidBrush(glyph == ButtonGlyph::Folder ? ThemeColour(kFolderYellow, COLOR_BTNFACE) : ink));
  SelectGuard usePen(dc, pen.get());
  SelectGuard useBrush(dc, fill.get());
  switch (glyph) {
    case ButtonGlyph::Folder: {
      const POINT folder[] = {P(1, 4), P(6, 4), P(8, 6), P(15, 6), P(15, 14), P(1, 14)};
      Polygon(dc, folder, static_cast<int>(std::size(folder)));
      break;
    }
    case ButtonGlyph::Tick: {
      const POINT tick[] = {P(2, 9), P(6, 13), P(14, 4)};
      Polyline(dc, tick, static_cast<int>(std::size(tick)));
      break;
    }
    case ButtonGlyph::Cross: {
      const POINT one[] = {P(3, 3), P(13, 13)};
      const POINT other[] = {P(13, 3), P(3, 13)};
      Polyline(dc, one, 2);
      Polyline(dc, other, 2);
      break;
    }
  }
}

}  // namespace

void DrawFlatPictureButton(const DRAWITEMSTRUCT& item, ButtonGlyph glyph, HFONT font, UINT dpi) {
  const auto scale = [dpi](int pixels96) { return ScaleForDpi(pixels96, dpi); };
  RECT box = item.rcItem;
  const bool pressed = item.itemState & ODS_SELECTED;
  const bool disabled = item.itemState & ODS_DISABLED;
  FillRect(item.hDC, &box, GetSysColorBrush(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
  DrawEdge(item.hDC, &box, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  const int glyphSize = scale(20);
  const int glyphLeft = box.left + scale(10);
  DrawGlyph(item.hDC, glyph, {glyphLeft, (box.top + box.bottom - glyphSize) / 2}, glyphSize,
            disabled ? GetSysColor(COLOR_GRAYTEXT) : ThemeColour(kInk, COLOR_BTNTEXT));
  std::array<wchar_t, 32> caption{};
  GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size()));
  RECT label = box;
  label.left = glyphLeft + glyphSize + scale(8);
  SelectGuard useFont(item.hDC, font);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(item.hDC, caption.data(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (item.itemState & ODS_FOCUS) {
    InflateRect(&box, -scale(3), -scale(3));
    DrawFocusRect(item.hDC, &box);
  }
}

}  // namespace quenby
