/*
 * Loads the program's icon at the large and the small size for a DPI, hands both to the window and
 * holds the handles while it shows them.
 */
#include "shell/win/program_icon.h"

#include "shell/win/resource_ids.h"

namespace quenby::shell {
namespace {
HICON LoadProgramIcon(int size) {
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TESSERA), IMAGE_ICON, size, size, 0));
}
}  // namespace

void ProgramIcon::Apply(HWND window, UINT dpi) {
  Icon big(LoadProgramIcon(GetSystemMetricsForDpi(SM_CXICON, dpi)));
  Icon small(LoadProgramIcon(GetSystemMetricsForDpi(SM_CXSMICON, dpi)));
  // A load that failed sends null here, which takes that icon off the window.
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
  // The window no longer shows the earlier icons: they go now.
  big_ = std::move(big);
  small_ = std::move(small);
}

}  // namespace quenby::shell
