#include "dialogs/win/file_dialog_hooks.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "dialogs/core/dialog_geometry.h"
#include "dialogs/core/result_text.h"
#include "platform/win/text.h"

namespace quenby::dialogs {
namespace {

constexpr wchar_t kSessionProperty[] = L"Quenby.FileDialogSession";
constexpr UINT_PTR kPreviewSubclassId = 1;

FileDialogSession* SessionOf(HWND hookWindow) {
  return static_cast<FileDialogSession*>(GetPropW(hookWindow, kSessionProperty));
}

void Raise(FileDialogSession& session, const std::wstring& path, const std::wstring& extension) {
  if (session.previewItemChanged) session.previewItemChanged(path, extension);
}

// The full path of the item selected in the dialog, however long it is.
std::wstring SelectedItemPath(HWND dialog) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const LRESULT needed = SendMessageW(dialog, CDM_GETFILEPATH, static_cast<WPARAM>(buffer.size()),
                                        reinterpret_cast<LPARAM>(buffer.data()));
    if (needed <= 0) return {};
    if (static_cast<std::size_t>(needed) <= buffer.size()) {
      return std::wstring(buffer.data(), wcsnlen(buffer.data(), buffer.size()));
    }
    buffer.assign(static_cast<std::size_t>(needed), L'\0');
  }
}

void HandBackPreview(FileDialogSession& session) {
  if (!session.previewEmbedded) return;
  session.previewEmbedded = false;
  if (!IsWindow(session.preview)) return;
  ShowWindow(session.preview, SW_HIDE);
  SetParent(session.preview, session.previewParent);
  const RECT& home = session.previewHome;
  MoveWindow(session.preview, home.left, home.top, home.right - home.left, home.bottom - home.top, FALSE);
}

// The dialog's own WM_DESTROY comes before any of its children's, so the
// preview leaves while it is still whole; the hook window's WM_DESTROY may
// come only after the preview itself was told to go.
LRESULT CALLBACK DialogSubclassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR data) {
  if (message == WM_DESTROY) {
    HandBackPreview(*reinterpret_cast<FileDialogSession*>(data));
    RemoveWindowSubclass(dialog, DialogSubclassProc, id);
  }
  return DefSubclassProc(dialog, message, wParam, lParam);
}

// The bottom of the lowest control the dialog shows, in its client pixels;
// the hook's own child dialog covers no control of its own.
int LowestControlBottom(HWND dialog) {
  int bottom = 0;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[16]{};
    GetClassNameW(child, kind, 16);
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) || wcscmp(kind, L"#32770") == 0) continue;
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&place), 2);
    bottom = std::max(bottom, static_cast<int>(place.bottom));
  }
  return bottom;
}

// The preview joins below the dialog's controls; the grown dialog is then
// placed inside the work area (centred there when asked), since growing it
// where it stood could take it off the screen.
void EmbedPreview(FileDialogSession& session, HWND dialog) {
  if (!IsWindow(session.preview)) return;
  RECT client{};
  RECT frame{};
  RECT previewFrame{};
  GetClientRect(dialog, &client);
  GetWindowRect(dialog, &frame);
  GetWindowRect(session.preview, &previewFrame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const PreviewPlace place =
      PlacePreview(client.right, client.bottom, LowestControlBottom(dialog), previewFrame.bottom - previewFrame.top,
                   frame.bottom - frame.top, work.bottom - work.top, static_cast<int>(GetDpiForWindow(dialog)));

  session.previewHome = previewFrame;
  MapWindowPoints(HWND_DESKTOP, session.previewParent, reinterpret_cast<POINT*>(&session.previewHome), 2);
  SetParent(session.preview, dialog);
  session.previewEmbedded = true;
  SetWindowSubclass(dialog, DialogSubclassProc, kPreviewSubclassId, reinterpret_cast<DWORD_PTR>(&session));
  const Bounds& bounds = place.preview;
  MoveWindow(session.preview, bounds.x, bounds.y, bounds.width, bounds.height, TRUE);
  ShowWindow(session.preview, SW_SHOWNORMAL);
  const ScreenRect placed = PlaceDialog({frame.left, frame.top, frame.right, frame.bottom + place.grow},
                                        {work.left, work.top, work.right, work.bottom}, session.centerDialog);
  SetWindowPos(dialog, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnNotify(FileDialogSession& session, HWND dialog, const NMHDR& header) {
  // Every notification is announced with empty texts first; handlers ignore them.
  Raise(session, {}, {});
  if (!session.showPreview) return;
  if (header.code == CDN_INITDONE) {
    EmbedPreview(session, dialog);
  } else if (header.code == CDN_SELCHANGE) {
    const std::wstring path = SelectedItemPath(dialog);
    Raise(session, {}, {});
    Raise(session, path, Widen(ExtensionOfPath(Narrow(path))));
  }
}

void OnDestroy(FileDialogSession& session) {
  if (!session.showPreview) return;
  Raise(session, {}, {});
  HandBackPreview(session);
}

}  // namespace

void CentreOnScreen(HWND window) {
  RECT screen{};
  RECT bounds{};
  GetWindowRect(GetDesktopWindow(), &screen);
  GetWindowRect(window, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const Point origin = CentredOrigin(screen.right - screen.left, screen.bottom - screen.top, width, height);
  MoveWindow(window, origin.x, origin.y, width, height, TRUE);
}

// No exception may leave a procedure the system calls: the first one a
// handler throws is kept and rethrown once the dialog has returned.
UINT_PTR CALLBACK ExplorerHookProc(HWND hookWindow, UINT message, WPARAM, LPARAM lParam) {
  FileDialogSession* session = nullptr;
  if (message == WM_INITDIALOG) {
    const auto* ofn = reinterpret_cast<const OPENFILENAMEW*>(lParam);
    session = reinterpret_cast<FileDialogSession*>(ofn->lCustData);
    SetPropW(hookWindow, kSessionProperty, session);
  } else {
    session = SessionOf(hookWindow);
  }
  if (!session) return 0;
  const HWND dialog = GetParent(hookWindow);
  try {
    switch (message) {
      case WM_INITDIALOG:
        if (session->centerDialog) CentreOnScreen(dialog);
        break;
      case WM_NOTIFY: OnNotify(*session, dialog, *reinterpret_cast<const NMHDR*>(lParam)); break;
      case WM_DESTROY:
        RemovePropW(hookWindow, kSessionProperty);
        OnDestroy(*session);
        break;
      default: break;
    }
  } catch (...) {
    if (!session->failure) session->failure = std::current_exception();
  }
  return 0;
}

UINT_PTR CALLBACK OldStyleHookProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) CentreOnScreen(dialog);
  return 0;
}

}  // namespace quenby::dialogs
