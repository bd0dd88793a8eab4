/*
 * Loads the bitmap once at creation, stretches it over the whole client area at each paint, and
 * uses pressed_ with the mouse capture to turn a left press and release into a click.
 */
#include "creator/win/resource_picture.h"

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
  // HALFTONE mode requires the brush origin to be set after it, or the brush pattern can be
  // misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, 0, 0, client.right, client.bottom, source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

bool ResourcePicture::OnMouseMove(const MouseEvent&) {
  if (onHover) onHover();
  return true;
}

bool ResourcePicture::OnMouseDown(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  pressed_ = true;
  SetCapture(Handle());
  return true;
}

bool ResourcePicture::OnMouseUp(const MouseEvent& mouse) {
  if (mouse.button != MouseButton::Left) return false;
  RECT client{};
  GetClientRect(Handle(), &client);
  // Taken before ReleaseCapture, which sends WM_CAPTURECHANGED at once: OnCaptureLost clears
  // pressed_, so reading it later would lose the click.
  const bool wasPressed = std::exchange(pressed_, false);
  if (GetCapture() == Handle()) ReleaseCapture();
  // A click is a press and a release on the picture, as with a button.
  if (wasPressed && PtInRect(&client, mouse.at) && onClick) onClick();
  return true;
}

}  // namespace quenby::creator
