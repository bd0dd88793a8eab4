#include "imaging/win/crop_editor.h"

#include <algorithm>
#include <cmath>

#include "platform/win/handles.h"

namespace quenby::imaging {

void CropEditor::Refresh() {
  dragging_ = false;
  if (GetCapture() == Handle()) ReleaseCapture();
  InvalidateRect(Handle(), nullptr, FALSE);
  Changed();
}

void CropEditor::Changed() {
  if (onSelectionChanged) onSelectionChanged();
}

void CropEditor::SetSquare(bool square) {
  square_ = square;
  if (const auto marked = editor_.Selection(); square && marked) {
    const std::int32_t side = std::min(marked->width, marked->height);
    editor_.MarkSelection({marked->left, marked->top, side, side});
    InvalidateRect(Handle(), nullptr, FALSE);
    Changed();
  }
}

PicturePoint CropEditor::SquareReach(PicturePoint reached) const {
  const PicturePoint from{std::clamp(pressed_.x, 0, editor_.PictureWidth()),
                          std::clamp(pressed_.y, 0, editor_.PictureHeight())};
  const std::int32_t dx = reached.x - from.x, dy = reached.y - from.y;
  const std::int32_t roomX = dx >= 0 ? editor_.PictureWidth() - from.x : from.x;
  const std::int32_t roomY = dy >= 0 ? editor_.PictureHeight() - from.y : from.y;
  const std::int32_t side = std::min({std::max(std::abs(dx), std::abs(dy)), roomX, roomY});
  return {from.x + (dx >= 0 ? side : -side), from.y + (dy >= 0 ? side : -side)};
}

void CropEditor::Drag(PicturePoint reached) {
  if (square_) {
    editor_.DragSelection(
        {std::clamp(pressed_.x, 0, editor_.PictureWidth()), std::clamp(pressed_.y, 0, editor_.PictureHeight())},
        SquareReach(reached));
  } else {
    editor_.DragSelection(pressed_, reached);
  }
  InvalidateRect(Handle(), nullptr, FALSE);
  Changed();
}

bool CropEditor::OnKeyDown(UINT key) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return false;
  if (!editor_.HasPicture() || dragging_) return true;
  const std::int32_t width = editor_.PictureWidth(), height = editor_.PictureHeight();
  const auto marked = editor_.Selection();
  if (!marked) {
    // The largest square in the middle: the shape of an icon, to start from.
    const std::int32_t side = std::min(width, height);
    editor_.MarkSelection({(width - side) / 2, (height - side) / 2, side, side});
  } else {
    // One screen pixel a press, or ten with Ctrl.
    const std::int32_t step = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::lround(1 / Place().scale))) *
                              (GetKeyState(VK_CONTROL) < 0 ? 10 : 1);
    PictureRect rect = *marked;
    const int sign = key == VK_RIGHT || key == VK_DOWN ? 1 : -1;
    const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
    if (GetKeyState(VK_SHIFT) < 0) {
      if (square_) {
        const std::int32_t room = std::min(width - rect.left, height - rect.top);
        const std::int32_t side = std::clamp(rect.width + sign * step, 1, std::max(room, 1));
        rect.width = rect.height = side;
      } else if (horizontal) {
        rect.width = std::clamp(rect.width + sign * step, 1, width - rect.left);
      } else {
        rect.height = std::clamp(rect.height + sign * step, 1, height - rect.top);
      }
    } else if (horizontal) {
      rect.left = std::clamp(rect.left + sign * step, 0, width - rect.width);
    } else {
      rect.top = std::clamp(rect.top + sign * step, 0, height - rect.height);
    }
    editor_.MarkSelection(rect);
  }
  InvalidateRect(Handle(), nullptr, FALSE);
  Changed();
  return true;
}

CropEditor::Placement CropEditor::Place() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int width = editor_.PictureWidth();
  const int height = editor_.PictureHeight();
  Placement place;
  // Without a picture the default placement is returned, before the divisions by width and height.
  if (width <= 0 || height <= 0) return place;
  const double natural = static_cast<double>(Dpi()) / kBaseDpi;
  const double fit = std::min(static_cast<double>(client.right) / width, static_cast<double>(client.bottom) / height);
  // The smaller scale wins. At 96 DPI, a 400 x 200 picture in a 300 x 300 client area has natural
  // 1.0 and fit 0.75, so it is drawn 300 x 150 with left 0 and top 75.
  place.scale = std::min(natural, fit);
  place.left = (client.right - static_cast<int>(std::lround(width * place.scale))) / 2;
  place.top = (client.bottom - static_cast<int>(std::lround(height * place.scale))) / 2;
  return place;
}

// The inverse of the mapping in SelectionOnScreen. The result is not clamped here: a pointer left
// of or above the picture gives negative coordinates.
PicturePoint CropEditor::ToPicture(POINT client) const {
  const Placement place = Place();
  return {static_cast<std::int32_t>(std::lround((client.x - place.left) / place.scale)),
          static_cast<std::int32_t>(std::lround((client.y - place.top) / place.scale))};
}

RECT CropEditor::SelectionOnScreen() const {
  const auto selection = editor_.Selection();
  if (!selection) return {};
  const Placement place = Place();
  auto x = [&](std::int32_t px) { return place.left + static_cast<LONG>(std::lround(px * place.scale)); };
  auto y = [&](std::int32_t py) { return place.top + static_cast<LONG>(std::lround(py * place.scale)); };
  return {x(selection->left), y(selection->top), x(selection->left + selection->width),
          y(selection->top + selection->height)};
}

void CropEditor::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  // Drawn off screen first, so that dragging the rectangle does not flicker.
  MemoryDC canvas(CreateCompatibleDC(dc));
  GdiBitmap surface(CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)));
  // Declared after the bitmap, so it is destroyed first: GDI does not delete a bitmap that is
  // still selected into a device context.
  SelectGuard select(canvas.get(), surface.get());
  FillRect(canvas.get(), &client, GetSysColorBrush(COLOR_APPWORKSPACE));

  if (editor_.HasPicture()) {
    const AlphaPixels& picture = editor_.Picture();
    const Placement place = Place();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = picture.Width();
    info.bmiHeader.biHeight = picture.Height();  // rows bottom-up, as the picture keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(canvas.get(), HALFTONE);
    SetBrushOrgEx(canvas.get(), 0, 0, nullptr);
    StretchDIBits(canvas.get(), place.left, place.top, static_cast<int>(std::lround(picture.Width() * place.scale)),
                  static_cast<int>(std::lround(picture.Height() * place.scale)), 0, 0, picture.Width(),
                  picture.Height(), picture.Bytes().data(), &info, DIB_RGB_COLORS, SRCCOPY);
    if (editor_.Selection()) {
      // Dark outside the rectangle would hide the picture; a two-tone frame
      // shows on any colour.
      const RECT marked = SelectionOnScreen();
      GdiPen light(CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
      GdiPen dashed(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
      // Rectangle fills its inside with the current brush; the null brush leaves the picture
      // visible there.
      SelectGuard noFill(canvas.get(), GetStockObject(NULL_BRUSH));
      {
        SelectGuard pen(canvas.get(), light.get());
        Rectangle(canvas.get(), marked.left, marked.top, marked.right, marked.bottom);
      }
      // With an opaque background the gaps of the dotted pen would be painted over; transparent,
      // they let the white frame show through.
      SetBkMode(canvas.get(), TRANSPARENT);
      SelectGuard pen(canvas.get(), dashed.get());
      Rectangle(canvas.get(), marked.left, marked.top, marked.right, marked.bottom);
    }
  }
  BitBlt(dc, 0, 0, client.right, client.bottom, canvas.get(), 0, 0, SRCCOPY);
}

bool CropEditor::OnMouseDown(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  SetFocus(Handle());
  // Each press marks a new rectangle.
  if (editor_.SelectionActive()) editor_.EndSelection();
  editor_.BeginSelection();
  pressed_ = ToPicture(mouse.at);
  dragging_ = true;
  SetCapture(Handle());
  InvalidateRect(Handle(), nullptr, FALSE);
  Changed();
  return true;
}

bool CropEditor::OnMouseMove(const MouseEvent& mouse) {
  if (!dragging_) return false;
  Drag(ToPicture(mouse.at));
  return true;
}

bool CropEditor::OnMouseUp(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left || !dragging_) return false;
  Drag(ToPicture(mouse.at));
  dragging_ = false;
  ReleaseCapture();
  return true;
}

// A new size changes the scale and the centring, so the whole window is redrawn.
void CropEditor::OnSize(UINT /*kind*/, int /*width*/, int /*height*/) { InvalidateRect(Handle(), nullptr, FALSE); }

}  // namespace quenby::imaging
