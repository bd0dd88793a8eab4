#pragma once
// cScrollBars: the standard scroll bars of one window, through the flat
// scroll bar functions of the common controls where they are available.
// It sees the window's scroll messages after the window's own handling (a
// subclass of the window) and moves the bar as the request asks, then tells
// its owner through onScroll (thumb tracking) or onChange.
#include <windows.h>

#include <array>
#include <functional>

namespace quenby::library {

enum class eBar { Horizontal = 0, Vertical = 1 };

class cScrollBars {
 public:
  cScrollBars() = default;
  ~cScrollBars();
  cScrollBars(const cScrollBars&) = delete;
  cScrollBars& operator=(const cScrollBars&) = delete;

  // Attaches to a window, releasing any earlier one.
  void Create(HWND hWndA);
  bool IsFlat() const { return flat_; }

  int Min(eBar bar) const;
  int Max(eBar bar) const;
  void Max(eBar bar, int value);
  int LargeChange(eBar bar) const;
  void LargeChange(eBar bar, int value);
  int SmallChange(eBar bar) const { return small_[Index(bar)]; }
  void SmallChange(eBar bar, int value) { small_[Index(bar)] = value; }
  int Value(eBar bar) const;
  void Value(eBar bar, int value);
  bool Visible(eBar bar) const { return visible_[Index(bar)]; }
  void Visible(eBar bar, bool shown);

  std::function<void(eBar)> onScroll;
  std::function<void(eBar)> onChange;

 private:
  static std::size_t Index(eBar bar) { return static_cast<std::size_t>(bar); }
  static int SystemBar(eBar bar) { return bar == eBar::Horizontal ? SB_HORZ : SB_VERT; }
  SCROLLINFO Info(eBar bar) const;
  void SetInfo(eBar bar, SCROLLINFO info);
  void Request(eBar bar, int code);
  void Notify(eBar bar, bool tracking);
  void Release();
  static LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);

  HWND hwnd_ = nullptr;
  bool flat_ = false;
  std::array<int, 2> small_{1, 1};
  std::array<int, 2> reported_{0, 0};
  std::array<bool, 2> visible_{false, false};
};

}  // namespace quenby::library
