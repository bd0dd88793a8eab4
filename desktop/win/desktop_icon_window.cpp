#include "desktop/win/desktop_icon_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/win/app_title.h"
#include "platform/win/buffered_paint.h"
#include "platform/win/high_contrast.h"
#include "platform/win/picture_drawing.h"
#include "platform/win/prompts.h"
#include "platform/win/wait_cursor.h"
#include "platform/win/resource_ids.h"

namespace quenby::desktop {
namespace {

constexpr UINT_PTR kDrawTimer = 1;
// A new request within this time restarts the same timer, so a burst of requests ends in one
// drawing.
constexpr UINT kDrawDelay = 10;  // milliseconds

// Sizes are for 96 DPI and are scaled when used. The outer margin is 24: the right column ends at
// 356 + 121 = 477, which is 501 - 24, and the page button ends at 425 + 24 = 449, which is 473 -
// 24.
constexpr Size96 kClient{501, 473};
constexpr int kHeaderHeight = 44;
constexpr Rect96 kPageRect{24, 56, 313, 385};
constexpr Rect96 kChangeIconRect{356, 64, 121, 30};
constexpr Rect96 kDefaultIconRect{356, 102, 121, 30};
constexpr Rect96 kNoteTitleRect{356, 156, 121, 18};
constexpr Rect96 kNoteRect{356, 178, 121, 72};
constexpr Rect96 kPageButtonRect{453, 425, 24, 24};

constexpr COLORREF kBody = RGB(244, 247, 241);
// The header band runs from the accent down to the selection colour.
constexpr COLORREF kAccent = RGB(112, 160, 88);
constexpr COLORREF kLine = RGB(214, 222, 208);
constexpr COLORREF kButtonPressed = RGB(150, 192, 122);
constexpr COLORREF kNoteRed = RGB(255, 0, 0);
constexpr wchar_t kNextPageName[] = L"下一页";
constexpr wchar_t kPreviousPageName[] = L"上一页";

constexpr UINT_PTR kEscapeSubclass = 0xE5C;

// The first step gives from and the last, steps - 1, gives to: from 100 to 200 in 5 steps, step 2
// gives 100 + 100 * 2 / 4 = 150. A single step divides by 1 instead of 0.
COLORREF Blend(COLORREF from, COLORREF to, int step, int steps) {
  const auto mix = [&](int a, int b) { return a + (b - a) * step / (steps > 1 ? steps - 1 : 1); };
  return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
             mix(GetBValue(from), GetBValue(to)));
}

// Opaque text output without any text fills the rectangle without a brush. The background colour
// of the device context stays changed.
void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Key presses reach the window before its controls: Esc in a button closes
// the window even where no dialog-aware message loop runs.
LRESULT CALLBACK EscapeClosesWindow(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR window) {
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    // Posted and not sent, so the button has left its own message handler before the window closes
    // and destroys it.
    PostMessageW(reinterpret_cast<HWND>(window), WM_CLOSE, 0, 0);
    return 0;
  }
  // The subclass has to come off before the control is gone. Procedure and number together
  // identify it, so both must match those given to SetWindowSubclass.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, &EscapeClosesWindow, kEscapeSubclass);
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

DesktopIconWindow::DesktopIconWindow(IconPicker& picker) : picker_(picker) {}

// The picker goes first: it tells this window when it closes.
DesktopIconWindow::~DesktopIconWindow() { picker_.Close(); }

WindowOptions DesktopIconWindow::Options() const {
  // The style has no sizing frame. WS_CLIPCHILDREN keeps the window's own painting off the pages
  // and buttons.
  return {.caption = L"更改桌面图标...",
          .clientSize = kClient,
          .style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
          .placement = Placement::CentreScreen,
          .background = kBody,
          .iconResource = IDI_TESSERA,
          .body = BodyMouse::DragsWindow};
}

void DesktopIconWindow::OnCreate() {
  for (DesktopItemPage* page : {&firstPage_, &secondPage_}) {
    page->onRowClick = [this](int row) { ClickRow(row); };
    page->onRowDoubleClick = [this](int row) {
      ClickRow(row);
      ChangeIcon();
    };
    page->onNavigationKey = [this](UINT key) { MoveSelection(key); };
  }
  // The second page lies where the first does and replaces it while shown.
  firstPage_.Create(*this, kPageRect, kFirstPageId);
  secondPage_.Create(*this, kPageRect, kSecondPageId);
  firstPage_.PutControls(rows_);
  secondPage_.PutControls(rows_);

  const HWND changeIcon =
      AddControl(WC_BUTTONW, L"更改图标(&C)", BS_PUSHBUTTON | WS_TABSTOP, kChangeIconRect, kChangeIconButton);
  const HWND defaultIcon =
      AddControl(WC_BUTTONW, L"默认图标(&D)", BS_PUSHBUTTON | WS_TABSTOP, kDefaultIconRect, kDefaultIconButton);
  noteTitle_ = AddControl(WC_STATICW, L"备注:", SS_LEFT | SS_NOPREFIX, kNoteTitleRect, -1);
  UseBoldFont(noteTitle_);
  note_ = AddControl(WC_STATICW, L"更改图标后，请\"刷新\"或者重新启动您的电脑.", SS_LEFT | SS_NOPREFIX, kNoteRect, -1);
  // Drawn as an arrow; the text names it for screen readers.
  pageButton_ = AddControl(WC_BUTTONW, kNextPageName, BS_OWNERDRAW | WS_TABSTOP, kPageButtonRect, kPageButton);
  for (HWND control : {changeIcon, defaultIcon, pageButton_}) {
    SetWindowSubclass(control, &EscapeClosesWindow, kEscapeSubclass, reinterpret_cast<DWORD_PTR>(Handle()));
  }
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  for (HWND control : {changeIcon, defaultIcon, pageButton_, noteTitle_}) SetControlColours(control, text, kBody);
  SetControlColours(note_, kNoteRed, kBody);
  OnClick(kChangeIconButton, [this] { ChangeIcon(); });
  OnClick(kDefaultIconButton, [this] { RestoreDefaultIcon(); });
  OnClick(kPageButton, [this] { SwitchPage(); });

  ShowWindow(secondPage_.Handle(), SW_HIDE);
  RefreshDesktopItems(rows_);
  selectedDesktopItem_ = 0;
  Highlight(0);
}

void DesktopIconWindow::OnDpiChanged() {
  // Pictures are drawn at their controls' size: draw them at the new one.
  RefreshDesktopItems(rows_);
  RequestPageDraw();
}

HWND DesktopIconWindow::PageHandle(DesktopPage page) const {
  return page == DesktopPage::First ? firstPage_.Handle() : secondPage_.Handle();
}

COLORREF DesktopIconWindow::RowColour(int row) const { return PageOf(row).RowColour(row); }

void DesktopIconWindow::RequestPageDraw() {
  // The icons are cleared and drawn anew together when the timer runs, so
  // that they never blink.
  if (Handle()) SetTimer(Handle(), kDrawTimer, kDrawDelay, nullptr);
  // Brings a row of the second page down to its position there: row 11 becomes 3. This happens at
  // once, without waiting for the timer.
  if (selectedDesktopItem_ > 7) selectedDesktopItem_ = static_cast<std::int16_t>(selectedDesktopItem_ - 8);
}

bool DesktopIconWindow::OnTimer(UINT_PTR id) {
  if (id != kDrawTimer) return false;
  // A Windows timer repeats until it is stopped, and one drawing is wanted.
  KillTimer(Handle(), kDrawTimer);
  DrawDesktopItemPage(page_, rows_);
  return true;
}

// Has to run before Highlight, which overwrites the row remembered here.
void DesktopIconWindow::UnhighlightRow() { PageOf(highlightedRow_).SetRowColour(highlightedRow_, kRowWhite); }

void DesktopIconWindow::Highlight(int row) {
  PageOf(row).SetRowColour(row, kRowSelected);
  highlightedRow_ = row;
  // The state images keep the colour they were drawn on: draw them on the new ones.
  RefreshDesktopItems(rows_);
}

// Takes a row from 0 to 15. For row 11 the first request turns the selection into 3, while the
// highlight still gets 11. The second request starts the delay anew after the refresh in
// Highlight.
void DesktopIconWindow::ClickRow(int row) {
  selectedDesktopItem_ = static_cast<std::int16_t>(row);
  RequestPageDraw();
  UnhighlightRow();
  Highlight(row);
  RequestPageDraw();
}

// Up and Down run through all sixteen rows, turning the page at its edge;
// Home and End stay on the page shown; Page Up and Page Down turn the page.
void DesktopIconWindow::MoveSelection(UINT key) {
  const int pageStart = page_ == DesktopPage::First ? 0 : kRowsPerPage;
  int row = highlightedRow_;
  switch (key) {
    case VK_UP: row = std::max(row - 1, 0); break;
    case VK_DOWN: row = std::min(row + 1, kDesktopItemCount - 1); break;
    case VK_HOME: row = pageStart; break;
    case VK_END: row = pageStart + kRowsPerPage - 1; break;
    // From row 11 this gives 3, and the next case leads from 3 back to 11. On a page already
    // reached the row stays the same and the check below returns.
    case VK_PRIOR: row = row % kRowsPerPage; break;
    case VK_NEXT: row = row % kRowsPerPage + kRowsPerPage; break;
    default: return;
  }
  if (row == highlightedRow_) return;
  // Row 8 reached from the first page is not below 8 while the first page is shown, so the sides
  // differ and the page has to turn.
  const bool otherPage = (row < kRowsPerPage) != (page_ == DesktopPage::First);
  if (otherPage) {
    // Set before the switch, because SwitchPage highlights this position on the new page: row 8
    // becomes position 0, and 8 + 0 is row 8 again.
    selectedDesktopItem_ = static_cast<std::int16_t>(row % kRowsPerPage);
    SwitchPage();
    // The page that had the focus is hidden now; without this, further keys would not reach the
    // page in view.
    SetFocus(PageOf(row).Handle());
    return;
  }
  ClickRow(row);
}

void DesktopIconWindow::ChangeIcon() {
  const WaitCursor loading;  // while the library loads its first collection
  picker_.Show(Handle(), *this);
}

void DesktopIconWindow::TakeIcon(const PickedIcon& icon) {
  // Position and page name the item together. Both are read when the icon is taken, not when the
  // picker was opened. Drawing is left to AfterIconTaken.
  const DesktopItemOutcome done = ApplyDesktopItemIcon(selectedDesktopItem_, icon.location, page_);
  if (!done.message.empty()) ShowMessage(Handle(), done.message, kAppTitle, PromptIcon::Error);
}

void DesktopIconWindow::AfterIconTaken() {
  RefreshDesktopItems(rows_);
  RequestPageDraw();
}

void DesktopIconWindow::PickerClosed() {
  // The picker is also closed from the destructor, when there may be no window left to take the
  // focus.
  if (Handle() && IsWindowVisible(Handle())) SetFocus(Handle());
}

void DesktopIconWindow::RestoreDefaultIcon() {
  const DesktopItemOutcome done = RestoreDesktopItemIcon(selectedDesktopItem_, page_);
  if (!done.message.empty()) {
    ShowMessage(Handle(), done.message, kAppTitle, done.onlyTells ? PromptIcon::Information : PromptIcon::Error);
  }
  // Nothing to put back: nothing changes.
  if (!done.changed) return;
  RefreshDesktopItems(rows_);
  RequestPageDraw();
}

void DesktopIconWindow::SwitchPage() {
  const bool toSecond = page_ == DesktopPage::First;
  const int firstRow = toSecond ? kRowsPerPage : 0;
  for (int row = firstRow; row < firstRow + kRowsPerPage; ++row) ClearPicture(rows_[row].icon);
  page_ = toSecond ? DesktopPage::Second : DesktopPage::First;
  ShowWindow(secondPage_.Handle(), toSecond ? SW_SHOW : SW_HIDE);
  ShowWindow(firstPage_.Handle(), toSecond ? SW_HIDE : SW_SHOW);
  // The selected position carries over, and is shown, on the page now in view.
  UnhighlightRow();
  Highlight(firstRow + selectedDesktopItem_);
  RequestPageDraw();
  SetWindowTextW(pageButton_, toSecond ? kPreviousPageName : kNextPageName);
  InvalidateRect(pageButton_, nullptr, FALSE);
}

void DesktopIconWindow::OnPaint(HDC dc, const RECT&) {
  RECT client;
  GetClientRect(Handle(), &client);
  PaintBuffered(dc, client, [&](HDC buffer) {
    // In high contrast the theme's face and text colours, without the gradient.
    const bool contrast = IsHighContrast();
    FillColour(buffer, client, ThemeColour(kBody, COLOR_BTNFACE));
    const int header = Scale(kHeaderHeight);
    for (int y = 0; y < header && !contrast; ++y) {
      FillColour(buffer, {0, y, client.right, y + 1}, Blend(kAccent, kRowSelected, y, header));
    }
    FillColour(buffer, {0, header, client.right, header + Scale(1)}, ThemeColour(kAccent, COLOR_BTNTEXT));
    // The window's title on the band, as a headline.
    SelectGuard font(buffer, Font(FontRole::Larger));
    SetBkMode(buffer, TRANSPARENT);
    SetTextColor(buffer, ThemeColour(RGB(255, 255, 255), COLOR_BTNTEXT));
    RECT title{Scale(kPageRect.x), 0, client.right - Scale(kPageRect.x), header};
    const std::wstring caption = Options().caption;
    DrawTextW(buffer, caption.c_str(), static_cast<int>(caption.size()), &title,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // A frame around the pages.
    RECT frame = ScaleRect(kPageRect);
    InflateRect(&frame, Scale(1), Scale(1));
    GdiBrush line(CreateSolidBrush(ThemeColour(kLine, COLOR_BTNTEXT)));
    FrameRect(buffer, &frame, line.get());
  });
  RequestPageDraw();
}

void DesktopIconWindow::DrawPageButton(const DRAWITEMSTRUCT& item) const {
  const RECT area = item.rcItem;
  PaintBuffered(item.hDC, area, [&](HDC dc) {
    FillColour(dc, area, ThemeColour(kBody, COLOR_BTNFACE));
    const bool pressed = item.itemState & ODS_SELECTED;
    const COLORREF ink = ThemeColour(RGB(255, 255, 255), COLOR_BTNTEXT);
    GdiBrush face(CreateSolidBrush(
        ThemeColour(pressed ? kButtonPressed : kRowSelected, pressed ? COLOR_HIGHLIGHT : COLOR_BTNFACE)));
    GdiPen edge(CreatePen(PS_SOLID, Scale(1), ThemeColour(kAccent, COLOR_BTNTEXT)));
    {
      SelectGuard brush(dc, face.get());
      SelectGuard pen(dc, edge.get());
      const int round = Scale(6);
      RoundRect(dc, area.left, area.top, area.right, area.bottom, round, round);
    }
    // An arrow to the other page: right from the first, left from the second.
    const int cx = (area.left + area.right) / 2;
    const int cy = (area.top + area.bottom) / 2;
    const int half = Scale(5);
    const int reach = page_ == DesktopPage::First ? half : -half;
    const std::array<POINT, 3> arrow{POINT{cx - reach / 2 - reach / 4, cy - half},
                                     POINT{cx - reach / 2 - reach / 4, cy + half}, POINT{cx + reach - reach / 4, cy}};
    GdiBrush white(CreateSolidBrush(ink));
    GdiPen whiteEdge(CreatePen(PS_SOLID, 1, ink));
    SelectGuard brush(dc, white.get());
    SelectGuard pen(dc, whiteEdge.get());
    Polygon(dc, arrow.data(), static_cast<int>(arrow.size()));
    if (item.itemState & ODS_FOCUS) {
      RECT focus = area;
      InflateRect(&focus, -Scale(3), -Scale(3));
      DrawFocusRect(dc, &focus);
    }
  });
}

// Covers Esc while the window itself has the focus; in the buttons EscapeClosesWindow does the
// same.
bool DesktopIconWindow::OnKeyDown(UINT key) {
  if (key != VK_ESCAPE) return false;
  Close();
  return true;
}

void DesktopIconWindow::OnActivate(bool active) {
  if (active) RequestPageDraw();
}

void DesktopIconWindow::OnSize(UINT /*kind*/, int /*width*/, int /*height*/) { RequestPageDraw(); }

bool DesktopIconWindow::OnDrawItem(int id, const DRAWITEMSTRUCT& item) {
  if (id != kPageButton) return false;
  DrawPageButton(item);
  return true;
}

// Drops a drawing that is still waiting, as the controls it would draw are going away.
void DesktopIconWindow::OnDestroy() { KillTimer(Handle(), kDrawTimer); }

}  // namespace quenby::desktop
