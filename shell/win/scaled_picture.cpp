/*
 * Picks the picture resource that suits a DPI and draws a bitmap into a target rectangle, copied
 * or stretched.
 */
#include "shell/win/scaled_picture.h"

#include "platform/win/handles.h"
#include "platform/win/picture_resource.h"
#include "shell/core/picture_scale.h"

namespace quenby::shell {

// The variant for a scale must have the identifier id plus the PictureScaleFor result; release()
// passes ownership to the caller.
HBITMAP LoadScaledPicture(int id, UINT dpi) { return LoadPictureResource(id + PictureScaleFor(dpi)).release(); }

void DrawPicture(HDC dc, HBITMAP picture, const RECT& target) {
  if (!picture) return;
  BITMAP info{};
  GetObjectW(picture, sizeof(info), &info);
  MemoryDC source(CreateCompatibleDC(dc));
  SelectGuard select(source.get(), picture);
  const int width = target.right - target.left;
  const int height = target.bottom - target.top;
  if (info.bmWidth == width && info.bmHeight == height) {
    BitBlt(dc, target.left, target.top, width, height, source.get(), 0, 0, SRCCOPY);
    return;
  }
  SetStretchBltMode(dc, HALFTONE);
  // HALFTONE needs the brush origin set after the mode, or brushes can come out misaligned.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  StretchBlt(dc, target.left, target.top, width, height, source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

}  // namespace quenby::shell
