#include "library/win/image_grid.h"

#include "library/core/best_image.h"
#include "library/core/library_texts.h"
#include "library/win/image_icon.h"
#include "platform/win/text.h"

namespace quenby::library {
namespace {
// In pixels, the unit of the cell tops: three of them make a wheel notch 24 pixels.
constexpr int kVerticalSmallChange = 8;
}

void ImageGrid::OnCreate() {
  RECT client{};
  GetClientRect(Handle(), &client);
  clientWidth_ = client.right;
  clientHeight_ = client.bottom;
  scrollBars_.Create(Handle());
  scrollBars_.SmallChange(ScrollBar::Vertical, kVerticalSmallChange);
  // Hidden until LayOut finds the cells taller than the window.
  scrollBars_.Visible(ScrollBar::Vertical, false);
  // A moved bar only needs a new picture, not a new layout.
  scrollBars_.onChange = scrollBars_.onScroll = [this](ScrollBar) { InvalidateRect(Handle(), nullptr, FALSE); };
  MeasureText();
}

// The text height is part of every cell's height, so it is measured again before the new layout.
void ImageGrid::OnDpiChanged() {
  MeasureText();
  Draw();
}

// "Xg" in the font the grid draws its captions with: its parent's.
void ImageGrid::MeasureText() {
  WindowDC dc(Handle());
  SelectGuard font(dc.get(), Parent() ? Parent()->Font() : Font());
  RECT box{};
  DrawTextW(dc.get(), L"Xg", -1, &box, DT_CALCRECT);
  textHeight_ = box.bottom - box.top;
}

void ImageGrid::OnSize(UINT, int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  Draw();
}

// Does not lay out or repaint; that is left to the caller.
void ImageGrid::Clear() {
  cells_.clear();
  selection_.Reset(0);
  layout_ = {};
}

void ImageGrid::Init(const icons::IconFile& icon) {
  Clear();
  // Another icon starts at its first image.
  if (scrollBars_.Visible(ScrollBar::Vertical)) scrollBars_.Value(ScrollBar::Vertical, 0);
  if (icon.ImageCount() <= 0) {
    Draw();  // an icon without images leaves nothing of the last one
    return;
  }
  WindowDC dc(Handle());
  for (int i = 1; i <= icon.ImageCount(); ++i) {
    cells_.push_back(
        {MakeImageIcon(icon, dc.get(), i), ShownWidth(icon, i), ShownHeight(icon, i), icon.ImageColourCount(i), {}});
  }
  selection_.Reset(ItemCount());
  Draw();
}

void ImageGrid::Draw() {
  // Showing or hiding the scroll bar changes the room the layout was made
  // for: lay out once more then.
  const bool scrolled = scrollBars_.Visible(ScrollBar::Vertical);
  LayOut();
  if (scrollBars_.Visible(ScrollBar::Vertical) != scrolled) LayOut();
  InvalidateRect(Handle(), nullptr, FALSE);
}

// The width images are fitted to leaves room for the scroll bar whether it
// shows or not, so that showing it never changes the layout it depends on.
int ImageGrid::CellWidth() const {
  if (scrollBars_.Visible(ScrollBar::Vertical)) return clientWidth_;
  return clientWidth_ - GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(Handle()));
}

// Fits each image to the cell width, stacks the cells, then sets the scroll bar from the total
// height. It does not repaint; Draw does.
void ImageGrid::LayOut() {
  std::vector<CellImageSize> sizes;
  for (Cell& cell : cells_) {
    cell.drawn = FitToCell({cell.width, cell.height}, CellWidth());
    sizes.push_back(cell.drawn);
  }
  layout_ = LayoutCells(sizes, textHeight_);
  const VerticalScroll scroll = ScrollFor(layout_.total, clientHeight_);
  if (!scroll.shown) {
    if (scrollBars_.Visible(ScrollBar::Vertical)) {
      // Back to the top before hiding, so that an old offset does not return when the bar next
      // shows.
      scrollBars_.Value(ScrollBar::Vertical, 0);
      scrollBars_.Visible(ScrollBar::Vertical, false);
    }
    return;
  }
  scrollBars_.Max(ScrollBar::Vertical, scroll.maximum);
  scrollBars_.LargeChange(ScrollBar::Vertical, scroll.largeChange);
  if (!scrollBars_.Visible(ScrollBar::Vertical)) scrollBars_.Visible(ScrollBar::Vertical, true);
}

// A hidden bar counts as 0 whatever value it holds, so painting and hit testing agree on
// unscrolled cells.
int ImageGrid::ScrollPosition() const {
  return scrollBars_.Visible(ScrollBar::Vertical) ? scrollBars_.Value(ScrollBar::Vertical) : 0;
}

bool ImageGrid::HasPicture(int cell) const {
  return cell >= 1 && cell <= ItemCount() && static_cast<bool>(cells_[static_cast<std::size_t>(cell - 1)].icon);
}

void ImageGrid::OnPaint(HDC target, const RECT&) {
  // Painted off screen first, so that scrolling and selecting never flicker.
  MemoryDC dc(CreateCompatibleDC(target));
  // At least 1 x 1, so that a window without any client area still gets a valid bitmap.
  GdiBitmap canvas(
      CreateCompatibleBitmap(target, clientWidth_ > 0 ? clientWidth_ : 1, clientHeight_ > 0 ? clientHeight_ : 1));
  // Without the off-screen bitmap the cells are painted straight to the window, which may flicker
  // but still shows them.
  if (!dc || !canvas) {
    PaintCells(target);
    return;
  }
  {
    // The inner block ends the selection before the canvas is destroyed: GDI does not delete a
    // bitmap that is still selected into a device context.
    SelectGuard keep(dc.get(), canvas.get());
    PaintCells(dc.get());
    BitBlt(target, 0, 0, clientWidth_, clientHeight_, dc.get(), 0, 0, SRCCOPY);
  }
}

void ImageGrid::PaintCells(HDC dc) const {
  SelectGuard font(dc, Parent() ? Parent()->Font() : Font());
  const int v = ScrollPosition();
  RECT client{0, 0, clientWidth_, clientHeight_};
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  bool paintedSelected = false;
  for (int i = 1; i <= ItemCount(); ++i) {
    const Cell& cell = cells_[static_cast<std::size_t>(i - 1)];
    const int top = layout_.tops[static_cast<std::size_t>(i - 1)] - v;
    RECT box{0, top, clientWidth_, top + layout_.heights[static_cast<std::size_t>(i - 1)]};
    // Cells wholly outside the window are skipped. At scroll position 150, a cell at 40 with
    // height 60 runs from -110 to -50 and is not drawn.
    if (box.bottom <= 0 || box.top >= clientHeight_) continue;
    const bool selected = selection_.IsSelected(i);
    // Colours are switched back only after a selected cell, so a run of cells in the same state
    // sets them less often.
    if (paintedSelected && !selected) {
      SetBkMode(dc, TRANSPARENT);
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    if (selected) FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    if (cell.icon) {
      DrawIconEx(dc, ImageLeft(clientWidth_, cell.drawn.width), top + 2, cell.icon.get(), cell.drawn.width,
                 cell.drawn.height, 0, nullptr, DI_NORMAL);
    }
    if (selected) {
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      paintedSelected = true;
    }
    // The picture starts 2 pixels into the cell and the caption 2 pixels below it: a picture 48
    // high with text 13 high puts the caption from 52 to 65.
    RECT caption{2, top + cell.drawn.height + 4, clientWidth_ - 2, top + cell.drawn.height + 4 + textHeight_};
    const std::wstring text = Widen(ImageCaption(cell.width, cell.height, cell.colours));
    DrawTextW(dc, text.c_str(), -1, &caption, DT_WORD_ELLIPSIS | DT_SINGLELINE | DT_CENTER);
    if (hasFocus_ && i == selection_.Focus()) {
      RECT focus = box;
      focus.left += 1;
      DrawFocusRect(dc, &focus);
    }
  }
  // Needed when the last cell painted was selected, so that the device context is not left in the
  // highlight colours.
  if (paintedSelected) {
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  }
}

void ImageGrid::Selected(int cell, bool selected) {
  selection_.Set(cell, selected);
  Draw();
}

void ImageGrid::SelectAll() {
  selection_.SetAll(true);
  Draw();
}

void ImageGrid::InvertSelection() {
  selection_.Invert();
  Draw();
}

void ImageGrid::KeyDown(int keyCode, int shift) {
  if (!selection_.Key(keyCode, shift)) return;
  EnsureVisible(selection_.Focus());
  Draw();
  AnnounceFocus();
}

void ImageGrid::MouseDown(int button, int shift, int, int y) {
  if (button != kLeftButton) return;
  const int hit = HitCell(layout_, y, ScrollPosition());
  if (hit == 0) return;
  selection_.Press(hit, shift);
  Draw();
  AnnounceFocus();
}

bool ImageGrid::EnsureVisible(int cell) {
  if (!scrollBars_.Visible(ScrollBar::Vertical) || cell < 1 || cell > ItemCount()) return false;
  const auto index = static_cast<std::size_t>(cell - 1);
  if (const auto scroll =
          ScrollToShow(layout_.tops[index], cells_[index].drawn.height, textHeight_, ScrollPosition(), clientHeight_)) {
    scrollBars_.Value(ScrollBar::Vertical, *scroll);
  }
  return false;
}

int ImageGrid::ShiftState() {
  // A negative key state means that the key is down.
  return (GetKeyState(VK_SHIFT) < 0 ? kShiftBit : 0) | (GetKeyState(VK_CONTROL) < 0 ? kCtrlBit : 0);
}

void ImageGrid::PressedMouse(int button, const MouseEvent& mouse) {
  SetFocus(Handle());
  const int shift = (mouse.Shift() ? kShiftBit : 0) | (mouse.Control() ? kCtrlBit : 0);
  // Called before the selection changes, so the handler still sees the old one. A right press goes
  // no further than this and selects nothing.
  if (onGridMouseDown) onGridMouseDown(button, shift, mouse.at.x, mouse.at.y);
  if (button == kLeftButton) MouseDown(button, shift, mouse.at.x, mouse.at.y);
}

bool ImageGrid::OnMouseDown(const MouseEvent& mouse) {
  switch (mouse.button) {
    case MouseButton::Left: PressedMouse(kLeftButton, mouse); return true;
    case MouseButton::Right: PressedMouse(kRightButton, mouse); return true;
    default: return false;
  }
}

// With CS_DBLCLKS the second of two quick presses arrives here instead of as a press, and would
// otherwise not reach the selection.
bool ImageGrid::OnDoubleClick(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  PressedMouse(kLeftButton, mouse);
  return true;
}

bool ImageGrid::OnMouseWheel(int delta, const MouseEvent&) {
  // A notch moves three small changes, as list boxes do.
  const int notches = delta / WHEEL_DELTA;
  for (int i = 0; i < 3 * (notches < 0 ? -notches : notches); ++i) {
    SendMessageW(Handle(), WM_VSCROLL, notches > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  }
  return true;
}

bool ImageGrid::OnKeyDown(UINT key) {
  if (onKeyDown) onKeyDown(key, ShiftState());
  KeyDown(static_cast<int>(key), ShiftState());
  return true;
}

void ImageGrid::OnFocusChanged(bool gained) {
  hasFocus_ = gained;
  if (gained && onGotFocus) onGotFocus();
  if (!gained && onLostFocus) onLostFocus();
  Draw();
  if (gained) AnnounceFocus();
}

}  // namespace quenby::library
