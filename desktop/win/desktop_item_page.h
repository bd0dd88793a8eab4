#pragma once
// One page of the desktop icon window (the first with rows 0-7, the second with rows
// 8-15): eight rows one below the other, each a background band
// with the item's icon box, name, description and state image. The page paints the bands
// itself, off screen; a click anywhere on a row selects it. The page is a tab stop
// and takes the arrow keys, so the rows can be chosen without a mouse; screen
// readers see it as a list of its rows.
//
//   DesktopItemPage first(0);
//   first.onRowClick = [this](int row) { SelectRow(row); };
//   first.Create(window, {24, 56, 313, 385}, kFirstPageId);
#include <windows.h>

#include <array>
#include <functional>

#include "desktop/core/desktop_items.h"
#include "desktop/win/desktop_item_icons.h"
#include "platform/win/accessible.h"
#include "platform/win/child_window.h"

namespace quenby::desktop {

inline constexpr COLORREF kRowWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRowSelected = RGB(187, 216, 163);

class DesktopItemPage : public ChildWindow, private AccessibleModel {
 public:
  // firstRow: 0 for the first page, 8 for the second.
  explicit DesktopItemPage(int firstRow) : firstRow_(firstRow) {}

  // With the row's control index (0-15).
  std::function<void(int row)> onRowClick;
  std::function<void(int row)> onRowDoubleClick;
  // A navigation key (arrows, Home, End, Page Up, Page Down) pressed while the page has the focus.
  std::function<void(UINT key)> onNavigationKey;

  // Puts this page's row controls into their places in `rows`.
  void PutControls(DesktopItemRows& rows) const;
  bool HoldsRow(int row) const { return row >= firstRow_ && row < firstRow_ + kRowsPerPage; }
  // The colour of the row's band and icon box.
  COLORREF RowColour(int row) const;
  void SetRowColour(int row, COLORREF colour);
  // Where a row lies on the page, at 96 DPI.
  static Rect96 RowRect(int position);

 protected:
  WindowClass Class() const override { return {L"Quenby.DesktopItemPage", CS_DBLCLKS, false}; }
  ChildStyle Style() const override { return {WS_CLIPCHILDREN | WS_TABSTOP, 0}; }
  void OnCreate() override;
  void OnDpiChanged() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  // The row's labels and pictures let the mouse through to the page.
  bool OnMouseDown(const MouseEvent& mouse) override;
  bool OnDoubleClick(const MouseEvent& mouse) override;
  bool OnKeyDown(UINT key) override;
  UINT DialogKeys() const override { return DLGC_WANTARROWS; }
  // The selected row shows a focus frame while the page has the focus.
  void OnFocusChanged(bool gained) override;
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Screen readers (desktop_item_page_accessible.cpp): the rows are items 1 to 8.
  int ItemCount() const override { return kRowsPerPage; }
  AccessibleItem Item(int item) const override;
  int FocusedItem() const override;
  bool DoDefaultAction(int item) override;
  void AnnounceSelection() const;

  struct Row {
    DesktopItemControls controls;
    COLORREF colour = kRowWhite;
    GdiBrush brush;
  };
  void ColourRowControls(const Row& row);
  int RowAtPoint(POINT point) const;
  void MakeCaptionFont();
  void InvalidateSelectedRow();

  int firstRow_;
  std::array<Row, kRowsPerPage> rows_{};
  GdiFont captionFont_;
  AccessibleSurface accessible_{*this};
};

}  // namespace quenby::desktop
