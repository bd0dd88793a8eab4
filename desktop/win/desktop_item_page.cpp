#include "desktop/win/desktop_item_page.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win/buffered_paint.h"
#include "platform/win/high_contrast.h"

namespace quenby::desktop {
namespace {

// Rows are 49 pixels high, one every 48: neighbours share their border line.
constexpr int kRowStep = 48;
constexpr int kRowWidth = 313;
constexpr int kRowHeight = 49;
constexpr COLORREF kRowBorder = RGB(214, 222, 208);
constexpr COLORREF kLabelGrey = RGB(128, 128, 128);
// 7.5 points, in pixels at a DPI: 7.5 / 72 inch.
constexpr int kCaptionHalfPoints = 15;

// Inside a row, at 96 DPI.
constexpr Rect96 kIconBox{8, 8, 33, 33};
constexpr Rect96 kTitle{64, 4, 210, 14};
constexpr Rect96 kCaption{64, 19, 210, 26};
constexpr Rect96 kStateImage{280, 8, 17, 17};

// Moves a part from row to page coordinates: the title at position 2 becomes {64, 100, 210, 14},
// since that row starts at y = 96.
Rect96 Inside(int position, const Rect96& part) {
  const Rect96 row = DesktopItemPage::RowRect(position);
  return {row.x + part.x, row.y + part.y, part.width, part.height};
}

}  // namespace

Rect96 DesktopItemPage::RowRect(int position) { return {0, position * kRowStep, kRowWidth, kRowHeight}; }

void DesktopItemPage::OnCreate() {
  // The font has to exist before the loop, which hands it to each caption.
  MakeCaptionFont();
  for (int position = 0; position < kRowsPerPage; ++position) {
    Row& row = rows_[static_cast<std::size_t>(position)];
    // Ids step by ten so that a row's four controls stay together: position 2 has 120 to 123.
    const int id = 100 + 10 * position;
    // Labels start with "." and pictures empty, until the first draw fills them.
    row.controls.icon = AddControl(WC_STATICW, L"", SS_BITMAP, Inside(position, kIconBox), id);
    row.controls.title =
        AddControl(WC_STATICW, L".", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, Inside(position, kTitle), id + 1);
    UseBoldFont(row.controls.title);
    row.controls.caption =
        AddControl(WC_STATICW, L".", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, Inside(position, kCaption), id + 2);
    SendMessageW(row.controls.caption, WM_SETFONT, reinterpret_cast<WPARAM>(captionFont_.get()), FALSE);
    row.controls.state = AddControl(WC_STATICW, L"", SS_BITMAP, Inside(position, kStateImage), id + 3);
    // SetRowColour does nothing when the colour is unchanged, so the first brush must be made
    // here.
    row.brush.reset(CreateSolidBrush(row.colour));
    ColourRowControls(row);
  }
}

void DesktopItemPage::ColourRowControls(const Row& row) {
  const DesktopItemControls& c = row.controls;
  for (HWND control : {c.icon, c.title, c.caption, c.state}) SetControlColours(control, kLabelGrey, row.colour);
}

void DesktopItemPage::MakeCaptionFont() {
  LOGFONTW font{};
  GetObjectW(Font(FontRole::Normal), sizeof(font), &font);
  // A negative height asks for character height without internal leading. Half points explain the
  // 144: 15 * 96 / 144 gives 10 pixels at 96 DPI, and 15 at 144 DPI.
  font.lfHeight = -MulDiv(kCaptionHalfPoints, static_cast<int>(Dpi()), 144);
  font.lfWeight = FW_NORMAL;
  captionFont_.reset(CreateFontIndirectW(&font));
}

void DesktopItemPage::OnDpiChanged() {
  // The base gave the captions the normal font again: they keep their smaller one.
  GdiFont previous = std::move(captionFont_);
  // The old font stays alive in `previous` until the function ends, so no caption is left with a
  // deleted font while the new one is handed out.
  MakeCaptionFont();
  for (Row& row : rows_) {
    SendMessageW(row.controls.caption, WM_SETFONT, reinterpret_cast<WPARAM>(captionFont_.get()), TRUE);
  }
}

// On the second page firstRow_ is 8, so position 3 fills rows[11]; the other page's entries are
// left alone. The handles are null until OnCreate has run.
void DesktopItemPage::PutControls(DesktopItemRows& rows) const {
  for (int position = 0; position < kRowsPerPage; ++position) {
    rows[static_cast<std::size_t>(firstRow_ + position)] = rows_[static_cast<std::size_t>(position)].controls;
  }
}

COLORREF DesktopItemPage::RowColour(int row) const {
  return HoldsRow(row) ? rows_[static_cast<std::size_t>(row - firstRow_)].colour : CLR_INVALID;
}

void DesktopItemPage::SetRowColour(int row, COLORREF colour) {
  if (!HoldsRow(row)) return;
  const int position = row - firstRow_;
  Row& target = rows_[static_cast<std::size_t>(position)];
  if (target.colour == colour) return;
  target.colour = colour;
  target.brush.reset(CreateSolidBrush(colour));
  ColourRowControls(target);
  // The band and the labels take the colour now; the pictures keep their
  // drawings until they are drawn again, on the new colour.
  const RECT band = ScaleRect(RowRect(position));
  InvalidateRect(Handle(), &band, FALSE);
  for (HWND control : {target.controls.title, target.controls.caption}) InvalidateRect(control, nullptr, TRUE);
  if (colour == kRowSelected) AnnounceSelection();
}

void DesktopItemPage::OnPaint(HDC dc, const RECT& dirty) {
  PaintBuffered(dc, dirty, [&](HDC buffer) {
    // In high contrast the bands take the theme's face (the labels on them do
    // too) and the selected row is framed in its highlight.
    const bool contrast = IsHighContrast();
    GdiPen border(CreatePen(PS_SOLID, 1, ThemeColour(kRowBorder, COLOR_BTNTEXT)));
    SelectGuard pen(buffer, border.get());
    for (int position = 0; position < kRowsPerPage; ++position) {
      const Row& row = rows_[static_cast<std::size_t>(position)];
      const RECT band = ScaleRect(RowRect(position));
      SelectGuard brush(buffer, contrast ? GetSysColorBrush(COLOR_BTNFACE) : row.brush.get());
      Rectangle(buffer, band.left, band.top, band.right, band.bottom);
      if (contrast && row.colour == kRowSelected) {
        RECT frame = band;
        for (int i = 0; i < Scale(2); ++i) {
          InflateRect(&frame, -1, -1);
          FrameRect(buffer, &frame, GetSysColorBrush(COLOR_HIGHLIGHT));
        }
      }
    }
    if (GetFocus() != Handle()) return;
    for (int position = 0; position < kRowsPerPage; ++position) {
      if (rows_[static_cast<std::size_t>(position)].colour != kRowSelected) continue;
      RECT frame = ScaleRect(RowRect(position));
      const int inset = Scale(contrast ? 4 : 2);  // inside the highlight frame
      InflateRect(&frame, -inset, -inset);
      SetTextColor(buffer, ThemeColour(RGB(0, 0, 0), COLOR_BTNTEXT));
      SetBkColor(buffer, ThemeColour(kRowSelected, COLOR_BTNFACE));
      DrawFocusRect(buffer, &frame);
    }
  });
}

int DesktopItemPage::RowAtPoint(POINT point) const {
  const int y96 = UnscaleForDpi(point.y, Dpi());
  // A shared border line belongs to the lower row. The clamp catches the page's last line: at 96
  // DPI y = 384 gives 8, which becomes position 7.
  return firstRow_ + std::clamp(y96 / kRowStep, 0, kRowsPerPage - 1);
}

bool DesktopItemPage::OnMouseDown(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  // The keyboard goes on from the row the mouse chose.
  SetFocus(Handle());
  if (onRowClick) onRowClick(RowAtPoint(mouse.at));
  return true;
}

// The first press of a double click has already gone through OnMouseDown, so onRowClick runs
// before this callback.
bool DesktopItemPage::OnDoubleClick(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  if (onRowDoubleClick) onRowDoubleClick(RowAtPoint(mouse.at));
  return true;
}

bool DesktopItemPage::OnKeyDown(UINT key) {
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
      if (onNavigationKey) onNavigationKey(key);
      return true;
    default: return false;
  }
}

void DesktopItemPage::OnFocusChanged(bool gained) {
  InvalidateSelectedRow();
  if (gained) AnnounceSelection();
}

void DesktopItemPage::InvalidateSelectedRow() {
  for (int position = 0; position < kRowsPerPage; ++position) {
    if (rows_[static_cast<std::size_t>(position)].colour != kRowSelected) continue;
    const RECT band = ScaleRect(RowRect(position));
    InvalidateRect(Handle(), &band, FALSE);
  }
}

}  // namespace quenby::desktop
