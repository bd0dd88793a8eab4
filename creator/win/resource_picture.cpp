#include "creator/win/resource_picture.h"

#include <utility>

#include "platform/win/picture_resource.h"

namespace quenby::creator {

void ResourcePicture::OnCreate() {
  picture_ = LoadPictureResource(bitmapId_);
  // The caption is never drawn: it names the tool and holds its access key.
  if (IsButton()) SetWindowTextW(Handle(), caption_.c_str());
}

void ResourcePicture::OnPaint(HDC dc, const RECT& /*dirty*/) {
  RECT client{};
  GetClientRect(Handle(), &client);
  BITMAP info{};
  if (!picture_ || !GetObjectW(picture_.get(), sizeof(info), &info)) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));  // a missing picture leaves a plain area
  } else {
    MemoryDC source(CreateCompatibleDC(dc));
    SelectGuard select(source.get(), picture_.get());
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  }
  if (GetFocus() == Handle()) {
    RECT inside = client;
    InflateRect(&inside, -1, -1);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &inside);
  }
}

bool ResourcePicture::OnMouseMove(const MouseEvent&) {
  if (onHover) onHover();
  return true;
}

bool ResourcePicture::OnMouseDown(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  pressed_ = true;
  if (IsButton()) SetFocus(Handle());
  SetCapture(Handle());
  return true;
}

bool ResourcePicture::OnMouseUp(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  RECT client{};
  GetClientRect(Handle(), &client);
  const bool wasPressed = std::exchange(pressed_, false);
  if (GetCapture() == Handle()) ReleaseCapture();
  // A click is a press and a release on the picture, as with a button.
  if (wasPressed && PtInRect(&client, mouse.at)) Press();
  return true;
}

bool ResourcePicture::OnKeyDown(UINT key) {
  if (!IsButton() || (key != VK_SPACE && key != VK_RETURN)) return false;
  Press();
  return true;
}

void ResourcePicture::OnFocusChanged(bool gained) {
  InvalidateRect(Handle(), nullptr, FALSE);
  if (gained && onFocus) onFocus();
}

LRESULT ResourcePicture::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The access key (and a program's BM_CLICK) presses it as it does a button.
  if (message == BM_CLICK && IsButton()) {
    Press();
    return 0;
  }
  return ChildWindow::OnMessage(message, wParam, lParam);
}

void ResourcePicture::Press() {
  if (onClick) onClick();
}

}  // namespace quenby::creator
