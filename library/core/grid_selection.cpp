/*
 * Keeps one selected flag per grid cell together with a single focus cell, and applies presses and
 * keys to both. Cells are numbered from 1 but stored from 0, and focus 0 stands for none. Reset
 * sizes the flags first; until then the count is 0 and Press, Set and Key change nothing.
 */
#include "library/core/grid_selection.h"

#include <algorithm>

namespace quenby::library {

void GridSelection::Reset(int count) {
  selected_.assign(static_cast<std::size_t>(std::max(count, 0)), false);
  focus_ = 0;
}

bool GridSelection::IsSelected(int cell) const {
  return InRange(cell) && selected_[static_cast<std::size_t>(cell - 1)];
}

void GridSelection::Set(int cell, bool state) {
  if (!InRange(cell)) return;
  selected_[static_cast<std::size_t>(cell - 1)] = state;
  focus_ = cell;
}

void GridSelection::SetAll(bool state) { std::fill(selected_.begin(), selected_.end(), state); }

void GridSelection::Invert() { selected_.flip(); }

// Works without a range check, so a caller must pass a cell from 1 to Count(), as Press and Key
// do.
void GridSelection::SelectOnly(int cell) {
  SetAll(false);
  selected_[static_cast<std::size_t>(cell - 1)] = true;
}

void GridSelection::Press(int cell, int shift) {
  if (!InRange(cell)) return;
  if (shift & kCtrlBit) {
    selected_[static_cast<std::size_t>(cell - 1)] = !selected_[static_cast<std::size_t>(cell - 1)];
  } else if (shift & kShiftBit) {
    // The range runs from the focus cell, or from cell 1 without one: focus 5 and a press on 2
    // select 2 to 5 and clear the rest.
    const int anchor = focus_ == 0 ? 1 : focus_;
    const int first = std::min(anchor, cell);
    const int last = std::max(anchor, cell);
    for (int i = 1; i <= Count(); ++i) selected_[static_cast<std::size_t>(i - 1)] = i >= first && i <= last;
  } else {
    SelectOnly(cell);
  }
  focus_ = cell;
}

bool GridSelection::Key(int keyCode, int shift) {
  const bool ctrl = (shift & kCtrlBit) != 0;
  const bool withShift = (shift & kShiftBit) != 0;
  switch (static_cast<GridKey>(keyCode)) {
    case GridKey::Up:
    case GridKey::Down: {
      const bool up = keyCode == static_cast<int>(GridKey::Up);
      const bool canMove = up ? focus_ >= 2 : focus_ < Count();
      // Without a focus, Up is refused and Down goes to cell 1 if there is one.
      if (!canMove) return false;
      const int next = focus_ + (up ? -1 : 1);
      if (ctrl) {
        // focus only
      } else if (withShift && focus_ != 0) {
        selected_[static_cast<std::size_t>(focus_ - 1)] = true;
        selected_[static_cast<std::size_t>(next - 1)] = true;
      } else {
        SelectOnly(next);
      }
      focus_ = next;
      return true;
    }
    case GridKey::Space:
      if (focus_ == 0) return false;
      selected_[static_cast<std::size_t>(focus_ - 1)] = !selected_[static_cast<std::size_t>(focus_ - 1)];
      return true;
  }
  return false;
}

}  // namespace quenby::library
