#include "platform/win/shell_icon.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/win/picture_drawing.h"

namespace quenby {

std::int16_t DrawShellIcon(const std::wstring& path, HWND picture, std::int16_t size) {
  SHFILEINFOW info{};
  // SHGFI_EXETYPE is left out: it makes the shell answer the executable type
  // (0 for a folder) instead of the image list, and nothing would be drawn.
  UINT flags = SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_DISPLAYNAME | SHGFI_SHELLICONSIZE;
  if (size == 16) flags |= SHGFI_SMALLICON;
  const auto imageList = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), flags));
  if (!imageList || !picture) return 0;

  SetWindowPos(picture, nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  DrawIntoPicture(picture, [&](HDC dc, SIZE) { ImageList_Draw(imageList, info.iIcon, dc, 0, 0, ILD_TRANSPARENT); });
  UpdateWindow(picture);
  return 0;
}

}  // namespace quenby
