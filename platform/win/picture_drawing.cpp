#include "platform/win/picture_drawing.h"

#include <commctrl.h>

#include "platform/win/handles.h"

namespace quenby {
namespace {

constexpr wchar_t kDrawingProperty[] = L"QuenbyPictureDrawing";
constexpr UINT_PTR kSubclassId = 0xD5C1;

LRESULT CALLBACK FreeDrawingOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) {
    GdiBitmap(static_cast<HBITMAP>(RemovePropW(hwnd, kDrawingProperty)));
    RemoveWindowSubclass(hwnd, &FreeDrawingOnDestroy, kSubclassId);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// Hands the drawing (or none) to the control and frees the one it had from us.
void KeepDrawing(HWND picture, GdiBitmap drawing) {
  SetWindowLongPtrW(picture, GWL_STYLE, (GetWindowLongPtrW(picture, GWL_STYLE) & ~SS_TYPEMASK) | SS_BITMAP);
  SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(drawing.get()));
  GdiBitmap earlier(static_cast<HBITMAP>(RemovePropW(picture, kDrawingProperty)));
  if (drawing) {
    SetPropW(picture, kDrawingProperty, drawing.release());
    SetWindowSubclass(picture, &FreeDrawingOnDestroy, kSubclassId, 0);
  }
  InvalidateRect(picture, nullptr, TRUE);
}

}  // namespace

void DrawIntoPicture(HWND picture, const std::function<void(HDC, SIZE)>& draw) {
  if (!picture) return;
  RECT client{};
  GetClientRect(picture, &client);
  const SIZE size{client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1};
  WindowDC screen(picture);
  MemoryDC dc(CreateCompatibleDC(screen.get()));
  // 24 bits: a static control keeps a bitmap without alpha as it is instead of copying it.
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiBitmap drawing(CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dc || !drawing) return;
  {
    SelectGuard select(dc.get(), drawing.get());
    // The parent's own background, so that transparent parts blend in.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(picture), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(picture)));
    FillRect(dc.get(), &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    draw(dc.get(), size);
  }
  KeepDrawing(picture, std::move(drawing));
}

void ClearPicture(HWND picture) {
  if (picture) KeepDrawing(picture, GdiBitmap());
}

}  // namespace quenby
