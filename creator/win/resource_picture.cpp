#include "creator/win/resource_picture.h"

#include <utility>

#include "platform/win/high_contrast.h"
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
    SetTextColor(dc, ThemeColour(RGB(0, 0, 0), COLOR_WINDOWTEXT));
    SetBkColor(dc, ThemeColour(RGB(255, 255, 255), COLOR_WINDOW));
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
  if (gained && IsButton()) AccessibleSurface::FocusMoved(Handle(), 0);
  if (gained && onFocus) onFocus();
}

LRESULT ResourcePicture::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The access key (and a program's BM_CLICK) presses it as it does a button.
  if (message == BM_CLICK && IsButton()) {
    Press();
    return 0;
  }
  if (message == WM_GETOBJECT && IsButton()) {
    if (const LRESULT object = accessible_.Answer(Handle(), wParam, lParam)) return object;
  }
  if (message == WM_NCDESTROY) accessible_.Disconnect();
  return ChildWindow::OnMessage(message, wParam, lParam);
}

AccessibleItem ResourcePicture::Item(int) const {
  AccessibleItem self;
  self.name = name_.empty() ? caption_ : name_;
  self.role = ROLE_SYSTEM_PUSHBUTTON;
  self.state = pressed_ ? STATE_SYSTEM_PRESSED : 0;
  self.defaultAction = L"按下";
  return self;
}

// Queued, so that the screen reader's call returns before the tool runs.
bool ResourcePicture::DoDefaultAction(int item) {
  if (item != 0 || !IsButton() || !IsWindowEnabled(Handle())) return false;
  PostMessageW(Handle(), BM_CLICK, 0, 0);
  return true;
}

void ResourcePicture::Press() {
  if (onClick) onClick();
}

}  // namespace quenby::creator
