#pragma once
// Keyboard and screen-reader tests: keys through the message loop's own
// path (the window's shortcuts, then the dialog navigation), the accessible
// objects of a window and its controls, and the popup menus a key opens.
//
//   KeyThroughLoop(window, VK_TAB);                          // to the focused control
//   KeyThroughLoop(window, 'O', {.control = true});
//   for (const AccessibleNode& node : AccessibleTree(window)) ...
//   PopupMenuWatcher menu;  KeyThroughLoop(window, VK_APPS);  menu.Finish();
//   EXPECT_EQ(menu.Items()[0], L"导出图标...");
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace quenby::testing {

struct Modifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// A press and release of `key` on the focused control of `root`, with the
// modifiers held meanwhile, through TranslateWindowMessage as the program's
// loops do; what it posts (characters, commands) is handled the same way.
void KeyThroughLoop(HWND root, WORD key, Modifiers held = {});

// One accessible object: a window's client object (item 0) or one of its items.
struct AccessibleNode {
  HWND window = nullptr;
  long item = 0;
  std::wstring name;
  long role = 0;
  long state = 0;
  std::wstring defaultAction;
  std::wstring description;
  RECT bounds{};  // screen pixels
};

// The client objects of `window` and of every control in it (any depth),
// each followed by its items; hidden controls are left out.
std::vector<AccessibleNode> AccessibleTree(HWND window);
// The objects of one window only: its client object and its items.
std::vector<AccessibleNode> AccessibleObjectsOf(HWND window);

// Waits on a helper thread for a popup menu of the calling thread, notes
// its items and where it opened, and closes it with Esc, or picks the item
// that `downs` presses of the Down key reach (separators are skipped, as for
// a user). A menu that never opens leaves Opened() false.
class PopupMenuWatcher {
 public:
  explicit PopupMenuWatcher(int downs = -1, std::chrono::milliseconds wait = std::chrono::seconds(5));
  ~PopupMenuWatcher();
  PopupMenuWatcher(const PopupMenuWatcher&) = delete;
  PopupMenuWatcher& operator=(const PopupMenuWatcher&) = delete;

  void Finish();
  bool Opened() const { return opened_; }
  const std::vector<std::wstring>& Items() const { return items_; }
  RECT Place() const { return place_; }

 private:
  DWORD uiThread_;
  int downs_;
  std::chrono::milliseconds wait_;
  bool opened_ = false;
  std::vector<std::wstring> items_;
  RECT place_{};
  std::thread thread_;
};

// A high-contrast theme for as long as the object lives: the system colours
// of "High Contrast Black" (white on black, cyan highlight) and the theme's
// flag, as the user's switch sets both. Wine keeps no flag, so the program's
// question is answered through OverrideHighContrast as well. The colours
// before are put back at the end.
class HighContrastTheme {
 public:
  HighContrastTheme();
  ~HighContrastTheme();
  HighContrastTheme(const HighContrastTheme&) = delete;
  HighContrastTheme& operator=(const HighContrastTheme&) = delete;

 private:
  std::vector<int> elements_;
  std::vector<COLORREF> before_;
};

}  // namespace quenby::testing
