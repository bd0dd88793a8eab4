#pragma once
// ScrollBars: the standard scroll bars of one window, through the flat
// scroll bar functions of the common controls where they are available.
// It sees the window's scroll messages after the window's own handling (a
// subclass of the window) and moves the bar as the request asks, then tells
// its owner through onScroll (thumb tracking) or onChange.
#include <windows.h>

#include <array>
#include <functional>

namespace quenby::library {

enum class ScrollBar { Horizontal = 0, Vertical = 1 };

class ScrollBars {
 public:
  ScrollBars() = default;
  ~ScrollBars();
  ScrollBars(const ScrollBars&) = delete;
  ScrollBars& operator=(const ScrollBars&) = delete;

  // Attaches to a window, releasing any earlier one.
  void Create(HWND window);
  bool IsFlat() const { return flat_; }

  int Min(ScrollBar bar) const;
  int Max(ScrollBar bar) const;
  void Max(ScrollBar bar, int value);
  int LargeChange(ScrollBar bar) const;
  void LargeChange(ScrollBar bar, int value);
  int SmallChange(ScrollBar bar) const { return small_[Index(bar)]; }
  void SmallChange(ScrollBar bar, int value) { small_[Index(bar)] = value; }
  int Value(ScrollBar bar) const;
  void Value(ScrollBar bar, int value);
  bool Visible(ScrollBar bar) const { return visible_[Index(bar)]; }
  void Visible(ScrollBar bar, bool shown);

  std::function<void(ScrollBar)> onScroll;
  std::function<void(ScrollBar)> onChange;

 private:
  static std::size_t Index(ScrollBar bar) { return static_cast<std::size_t>(bar); }
  static int SystemBar(ScrollBar bar) { return bar == ScrollBar::Horizontal ? SB_HORZ : SB_VERT; }
  SCROLLINFO Info(ScrollBar bar) const;
  void SetInfo(ScrollBar bar, SCROLLINFO info);
  void Request(ScrollBar bar, int code);
  void Notify(ScrollBar bar, bool tracking);
  void Release();
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);

  HWND hwnd_ = nullptr;
  bool flat_ = false;
  std::array<int, 2> small_{1, 1};
  std::array<int, 2> reported_{0, 0};
  std::array<bool, 2> visible_{false, false};
};

}  // namespace quenby::library
