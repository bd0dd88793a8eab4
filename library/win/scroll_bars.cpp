#include "library/win/scroll_bars.h"

#include <commctrl.h>

#include "library/core/scroll_requests.h"

namespace quenby::library {
namespace {
constexpr UINT_PTR kSubclassId = 0x5C0B;
}

ScrollBars::~ScrollBars() { Release(); }

void ScrollBars::Release() {
  if (!hwnd_) return;
  RemoveWindowSubclass(hwnd_, Subclass, kSubclassId);
  if (flat_) UninitializeFlatSB(hwnd_);
  hwnd_ = nullptr;
  flat_ = false;
}

void ScrollBars::Create(HWND window) {
  Release();
  hwnd_ = window;
  if (!hwnd_) return;
  flat_ = InitializeFlatSB(hwnd_) != FALSE;
  SetWindowSubclass(hwnd_, Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  reported_ = {Value(ScrollBar::Horizontal), Value(ScrollBar::Vertical)};
}

SCROLLINFO ScrollBars::Info(ScrollBar bar) const {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  if (!hwnd_) return info;
  if (flat_) {
    FlatSB_GetScrollInfo(hwnd_, SystemBar(bar), &info);
  } else {
    GetScrollInfo(hwnd_, SystemBar(bar), &info);
  }
  return info;
}

void ScrollBars::SetInfo(ScrollBar bar, SCROLLINFO info) {
  if (!hwnd_) return;
  info.cbSize = sizeof(SCROLLINFO);
  if (flat_) {
    FlatSB_SetScrollInfo(hwnd_, SystemBar(bar), &info, TRUE);
  } else {
    SetScrollInfo(hwnd_, SystemBar(bar), &info, TRUE);
  }
}

int ScrollBars::Min(ScrollBar bar) const { return Info(bar).nMin; }

int ScrollBars::Max(ScrollBar bar) const {
  const SCROLLINFO info = Info(bar);
  return info.nMax - static_cast<int>(info.nPage);
}

void ScrollBars::Max(ScrollBar bar, int value) {
  SCROLLINFO info = Info(bar);
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax = value + static_cast<int>(info.nPage);
  SetInfo(bar, info);
}

int ScrollBars::LargeChange(ScrollBar bar) const { return static_cast<int>(Info(bar).nPage); }

// The page and the maximum move together, so that Max stays where it was.
void ScrollBars::LargeChange(ScrollBar bar, int value) {
  SCROLLINFO info = Info(bar);
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMax += value - static_cast<int>(info.nPage);
  info.nPage = static_cast<UINT>(value < 0 ? 0 : value);
  SetInfo(bar, info);
}

int ScrollBars::Value(ScrollBar bar) const { return Info(bar).nPos; }

void ScrollBars::Value(ScrollBar bar, int value) {
  if (value == Value(bar)) return;
  SCROLLINFO info{};
  info.fMask = SIF_POS;
  info.nPos = value;
  SetInfo(bar, info);
  Notify(bar, false);
}

void ScrollBars::Visible(ScrollBar bar, bool shown) {
  if (!hwnd_) return;
  visible_[Index(bar)] = shown;
  if (flat_) {
    FlatSB_ShowScrollBar(hwnd_, SystemBar(bar), shown);
  } else {
    ShowScrollBar(hwnd_, SystemBar(bar), shown);
  }
}

void ScrollBars::Notify(ScrollBar bar, bool tracking) {
  const int position = Value(bar);
  if (position == reported_[Index(bar)]) return;
  reported_[Index(bar)] = position;
  const auto& event = tracking ? onScroll : onChange;
  if (event) event(bar);
}

void ScrollBars::Request(ScrollBar bar, int code) {
  const SCROLLINFO info = Info(bar);
  const ScrollState state{info.nPos, info.nMin, Max(bar), SmallChange(bar), LargeChange(bar), info.nTrackPos};
  const bool tracking = code == static_cast<int>(ScrollRequest::ThumbTrack);
  if (const auto position = NewScrollPosition(code, state)) {
    SCROLLINFO moved{};
    moved.fMask = SIF_POS;
    moved.nPos = *position;
    SetInfo(bar, moved);
  }
  Notify(bar, tracking);
}

LRESULT CALLBACK ScrollBars::Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR self) {
  const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
  // lParam is null for the window's own bars; a scroll bar control has its own owner.
  if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam == 0) {
    reinterpret_cast<ScrollBars*>(self)->Request(message == WM_HSCROLL ? ScrollBar::Horizontal : ScrollBar::Vertical,
                                                  LOWORD(wParam));
  }
  return result;
}

}  // namespace quenby::library
