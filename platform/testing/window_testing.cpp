#include "platform/testing/window_testing.h"

#include <utility>

#include "platform/win/program_folder.h"

namespace quenby::testing {

ProgramFolderOverride::ProgramFolderOverride(std::filesystem::path folder)
    : previous_(SetProgramFolder(std::move(folder))) {}
ProgramFolderOverride::~ProgramFolderOverride() { SetProgramFolder(previous_); }

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Kept for the code under test to see, not swallowed by the helper.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void SendMouse(HWND hwnd, UINT message, POINT client, WPARAM keys) {
  SendMessageW(hwnd, message, keys, MAKELPARAM(client.x, client.y));
}

HWND FindOwnWindow(const wchar_t* caption) {
  struct Search {
    const wchar_t* caption;
    HWND found;
  } search{caption, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t text[256] = L"";
        GetWindowTextW(hwnd, text, 256);
        if (wcscmp(text, s->caption) == 0) {
          s->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace quenby::testing
