#pragma once
// ImageGrid: the images of one icon, one under the other at their own
// size with a caption each, multiple selection by mouse and keyboard, and a
// vertical scroll bar (ScrollBars) when they do not fit. Screen readers see
// a multiple-selection list with one item per image.
#include <windows.h>

#include <functional>
#include <vector>

#include "icons/core/icon_file.h"
#include "library/core/grid_geometry.h"
#include "library/core/grid_selection.h"
#include "library/win/scroll_bars.h"
#include "platform/win/accessible.h"
#include "platform/win/child_window.h"

namespace quenby::library {

class ImageGrid : public ChildWindow, private AccessibleModel {
 public:
  // Every mouse press, before the grid's own selection: button bits 1 left,
  // 2 right; shift bits 1 Shift, 2 Ctrl; client pixels.
  std::function<void(int button, int shift, int x, int y)> onGridMouseDown;
  // Every key press, before the grid's own handling (the window's shortcuts).
  std::function<void(UINT key, int shift)> onKeyDown;
  std::function<void()> onGotFocus;
  std::function<void()> onLostFocus;

  bool Selected(int cell) const { return selection_.IsSelected(cell); }
  void Selected(int cell, bool selected);
  // The focus cell, 0 for none.
  int FocusItem() const { return selection_.Focus(); }
  int ItemCount() const { return static_cast<int>(cells_.size()); }
  bool HasFocus() const { return hasFocus_; }
  void SelectAll();
  void InvertSelection();

  void KeyDown(int keyCode, int shift);
  void MouseDown(int button, int shift, int x, int y);
  bool EnsureVisible(int cell);

  void Init(const icons::IconFile& icon);
  void Draw();
  void Clear();

  // For tests and the window: where things are on screen now.
  int ScrollPosition() const;
  int TextHeight() const { return textHeight_; }
  const GridLayout& Layout() const { return layout_; }
  // The picture of every painted cell is drawn from this: no handle, no picture.
  bool HasPicture(int cell) const;

 protected:
  WindowClass Class() const override { return {L"Quenby.IconGrid", CS_DBLCLKS, false}; }
  ChildStyle Style() const override { return {WS_TABSTOP | WS_VSCROLL, WS_EX_CLIENTEDGE}; }
  void OnCreate() override;
  void OnSize(UINT kind, int width, int height) override;
  void OnPaint(HDC dc, const RECT& dirty) override;
  void OnDpiChanged() override;
  bool OnMouseDown(const MouseEvent& mouse) override;
  // A double click selects as a press does.
  bool OnDoubleClick(const MouseEvent& mouse) override;
  bool OnMouseWheel(int delta, const MouseEvent& mouse) override;
  bool OnKeyDown(UINT key) override;
  UINT DialogKeys() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  void OnFocusChanged(bool gained) override;

 private:
  // Screen readers (image_grid_accessible.cpp); ItemCount above counts the items.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  AccessibleItem Item(int item) const override;
  int FocusedItem() const override { return FocusItem(); }
  void AnnounceFocus() const;

  struct Cell {
    Icon icon;
    int width = 0;  // the image's own size, which the caption gives
    int height = 0;
    double colours = 0;
    CellImageSize drawn;  // the size it is drawn at, to fit the cell
  };
  void MeasureText();
  void LayOut();
  int CellWidth() const;
  void PaintCells(HDC dc) const;
  void PressedMouse(int button, const MouseEvent& mouse);
  static int ShiftState();

  std::vector<Cell> cells_;
  GridSelection selection_;
  AccessibleSurface accessible_{*this};
  GridLayout layout_;
  ScrollBars scrollBars_;
  bool hasFocus_ = false;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int textHeight_ = 0;
};

}  // namespace quenby::library
