#include "creator/win/resource_picture.h"

#include <windowsx.h>

#include <utility>

#include "platform/win/picture_resource.h"

namespace quenby::creator {

void ResourcePicture::OnCreate() { picture_ = LoadPictureResource(bitmapId_); }

void ResourcePicture::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  BITMAP info{};
  if (!picture_ || !GetObjectW(picture_.get(), sizeof(info), &info)) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));  // a missing picture leaves a plain area
    return;
  }
  MemoryDC source(CreateCompatibleDC(dc));
  SelectGuard select(source.get(), picture_.get());
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

LRESULT ResourcePicture::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (onHover) onHover();
      return 0;
    case WM_LBUTTONDOWN:
      pressed_ = true;
      SetCapture(Handle());
      return 0;
    case WM_LBUTTONUP: {
      RECT client{};
      GetClientRect(Handle(), &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const bool wasPressed = std::exchange(pressed_, false);
      if (GetCapture() == Handle()) ReleaseCapture();
      // A click is a press and a release on the picture, as with a button.
      if (wasPressed && PtInRect(&client, at) && onClick) onClick();
      return 0;
    }
    case WM_CAPTURECHANGED: pressed_ = false; return 0;
    default: return ChildWindow::OnMessage(message, wParam, lParam);
  }
}

}  // namespace quenby::creator
