#pragma once
// Small helpers of the desktop item tests: a row's two icon values, and the
// colours a picture control keeps.
#include <windows.h>

#include <string>

#include "desktop/core/desktop_items.h"
#include "desktop/win/registry_text.h"
#include "platform/win/handles.h"

namespace quenby::desktop::testing {

inline std::wstring MachineValue(int row) { return ReadRegistryText(MachineKey(row), ValueName(row)); }
inline std::wstring UserValue(int row) { return ReadRegistryText(UserKey(row), ValueName(row)); }

// The row's icon value in its machine key and in the per-user override.
inline void SetBothValues(int row, const std::wstring& value) {
  WriteRegistryText(MachineKey(row), ValueName(row), value);
  CreateRegistryKey(UserKey(row));
  WriteRegistryText(UserKey(row), ValueName(row), value);
}

// The colour at a point of what a picture control keeps; CLR_INVALID without a drawing.
inline COLORREF PixelOf(HWND picture, int x, int y) {
  const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (!bitmap) return CLR_INVALID;
  MemoryDC dc(CreateCompatibleDC(nullptr));
  SelectGuard select(dc.get(), bitmap);
  return GetPixel(dc.get(), x, y);
}

}  // namespace quenby::desktop::testing
