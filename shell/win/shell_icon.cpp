#include "shell/win/shell_icon.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/win/handles.h"

namespace quenby::shell {
namespace {

constexpr wchar_t kBitmapProperty[] = L"QuenbyShellIconBitmap";
constexpr UINT_PTR kSubclassId = 0x51E1;

// Frees the drawing when the control goes.
LRESULT CALLBACK FreeOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) {
    GdiBitmap(static_cast<HBITMAP>(RemovePropW(hwnd, kBitmapProperty)));
    RemoveWindowSubclass(hwnd, &FreeOnDestroy, kSubclassId);
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::int16_t DrawShellIcon(const std::wstring& path, HWND picture, std::int16_t size) {
  SHFILEINFOW info{};
  // SHGFI_EXETYPE is left out: it makes the shell answer the executable type
  // (0 for a folder) instead of the image list, and nothing would be drawn.
  UINT flags = SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_DISPLAYNAME | SHGFI_SHELLICONSIZE;
  if (size == 16) flags |= SHGFI_SMALLICON;
  const auto imageList = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), flags));
  if (!imageList || !picture) return 0;

  SetWindowPos(picture, nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  WindowDC screen(picture);
  MemoryDC dc(CreateCompatibleDC(screen.get()));
  // 24 bits: a static control keeps a bitmap without alpha as it is, instead
  // of taking a copy that nobody would free.
  BITMAPINFO format{};
  format.bmiHeader = {sizeof(BITMAPINFOHEADER), size, size, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiBitmap drawing(CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dc || !drawing) return 0;
  {
    SelectGuard select(dc.get(), drawing.get());
    // The parent's own background, so the icon's transparent parts blend in.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        GetParent(picture), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(picture)));
    RECT all{0, 0, size, size};
    FillRect(dc.get(), &all, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    ImageList_Draw(imageList, info.iIcon, dc.get(), 0, 0, ILD_TRANSPARENT);
  }

  SetWindowLongPtrW(picture, GWL_STYLE, (GetWindowLongPtrW(picture, GWL_STYLE) & ~SS_TYPEMASK) | SS_BITMAP);
  // A picture the caller set before stays the caller's; an earlier drawing of ours goes.
  SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(drawing.get()));
  GdiBitmap earlierDrawing(static_cast<HBITMAP>(GetPropW(picture, kBitmapProperty)));
  SetPropW(picture, kBitmapProperty, drawing.release());
  SetWindowSubclass(picture, &FreeOnDestroy, kSubclassId, 0);
  InvalidateRect(picture, nullptr, TRUE);
  UpdateWindow(picture);
  return 0;
}

}  // namespace quenby::shell
