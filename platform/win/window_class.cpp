/*
 * Registers each class name once and remembers it, so that later calls for that name return early
 * without comparing styles, cursor or procedure.
 */
#include "platform/win/window_class.h"

#include <set>
#include <string>

namespace quenby {

bool RegisterWindowClass(const WindowClass& kind, WNDPROC procedure) {
  // One window thread per program: a plain set is enough.
  static std::set<std::wstring> registered;
  if (registered.count(kind.name)) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = kind.styles;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, kind.cursor);
  wc.lpszClassName = kind.name;
  // A class that already exists counts as registered and is remembered too.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  registered.insert(kind.name);
  return true;
}

}  // namespace quenby
