#pragma once
// DesktopIconWindow, the desktop icon window: the sixteen desktop items on two pages of
// eight rows. The user selects a row, then picks a new icon for it in the icon
// library ("更改图标(&C)") or puts its default icon back ("默认图标(&D)").
// Icons are drawn by a one-shot 10 ms timer after every redraw request, so
// that a burst of requests (activation, resize, clicks) draws once.
//
//   WindowSlot<DesktopIconWindow> desktop;
//   if (DesktopIconWindow* window = desktop.Load(launcher)) window->Show();
#include <windows.h>

#include <cstdint>

#include "desktop/core/desktop_items.h"
#include "desktop/win/desktop_item_icons.h"
#include "desktop/win/desktop_item_page.h"
#include "platform/win/icon_picker.h"
#include "platform/win/window.h"

namespace quenby::desktop {

enum DesktopWindowControl : int {
  kChangeIconButton = 10,
  kDefaultIconButton = 11,
  kPageButton = 12,
  kFirstPageId = 20,
  kSecondPageId = 21,
};

class DesktopIconWindow : public Window, public IconPickRequester {
 public:
  // The picker lets the user choose a row's new icon.
  explicit DesktopIconWindow(IconPicker& picker);
  ~DesktopIconWindow() override;

  // A redraw request: the icons are drawn anew when the timer runs.
  void RequestPageDraw();
  // The highlighted row turns white.
  void UnhighlightRow();

  // The position (0-7) of the selected row on the page shown.
  std::int16_t SelectedDesktopItem() const { return selectedDesktopItem_; }
  // The control index (0-15) of the row shown as selected.
  int HighlightedRow() const { return highlightedRow_; }
  DesktopPage PageShown() const { return page_; }
  COLORREF RowColour(int row) const;
  const DesktopItemRows& Rows() const { return rows_; }
  HWND PageHandle(DesktopPage page) const;

  // Hand-off from the icon library.
  void TakeIcon(const PickedIcon& icon) override;
  void AfterIconTaken() override;
  void PickerClosed() override;

 protected:
  WindowClass Class() const override { return {L"Quenby.DesktopIcons", 0, false}; }
  WindowOptions Options() const override;
  void OnCreate() override;
  void OnDpiChanged() override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  void OnSize(UINT kind, int width, int height) override;
  bool OnTimer(UINT_PTR id) override;
  bool OnKeyDown(UINT key) override;
  void OnActivate(bool active) override;
  bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
  void OnDestroy() override;

 private:
  DesktopItemPage& PageOf(int row) { return row < kRowsPerPage ? firstPage_ : secondPage_; }
  const DesktopItemPage& PageOf(int row) const { return row < kRowsPerPage ? firstPage_ : secondPage_; }
  void ClickRow(int row);
  void MoveSelection(UINT key);
  void Highlight(int row);
  void ChangeIcon();
  void RestoreDefaultIcon();
  void SwitchPage();
  void DrawPageButton(const DRAWITEMSTRUCT& item) const;

  DesktopItemPage firstPage_{0};
  DesktopItemPage secondPage_{kRowsPerPage};
  DesktopItemRows rows_{};
  HWND noteTitle_ = nullptr;
  HWND note_ = nullptr;
  HWND pageButton_ = nullptr;
  DesktopPage page_ = DesktopPage::First;
  std::int16_t selectedDesktopItem_ = 0;
  int highlightedRow_ = 0;
  IconPicker& picker_;
};

}  // namespace quenby::desktop
