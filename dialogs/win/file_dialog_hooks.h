#pragma once
// The hook procedures of the file dialog with preview, and the state they
// share with the dialog that is open. Each dialog carries its own state (in
// OPENFILENAME's custom data), so a dialog opened from a handler cannot
// disturb another one.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace quenby::dialogs {

using PreviewItemChangedHandler = std::function<void(const std::wstring& path, const std::wstring& extension)>;

struct FileDialogSession {
  PreviewItemChangedHandler previewItemChanged;  // may be empty
  bool showPreview = false;
  bool centerDialog = false;
  HWND preview = nullptr;  // the caller's control; nullptr when none
  HWND previewParent = nullptr;
  RECT previewHome{};  // its place in its parent, restored when it goes back
  bool previewEmbedded = false;
  std::exception_ptr failure;  // the first exception a handler threw
};

// Installed when the flags hold OFN_EXPLORER: centring, preview, events.
UINT_PTR CALLBACK ExplorerHookProc(HWND hookWindow, UINT message, WPARAM wParam, LPARAM lParam);
// The old-style dialog: centres itself on the screen.
UINT_PTR CALLBACK OldStyleHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Moves a window, keeping its size, to the centre of the screen.
void CentreOnScreen(HWND window);

}  // namespace quenby::dialogs
