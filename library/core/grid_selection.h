#pragma once
// Which images of the grid are selected and which one has the focus, and how
// mouse presses and keys change that.
#include <vector>

namespace quenby::library {

// Bits of the shift state, as the grid's events carry them.
inline constexpr int kShiftBit = 1;
inline constexpr int kCtrlBit = 2;
// Bits of the mouse buttons.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

enum class GridKey { Up = 38, Down = 40, Space = 32 };

class GridSelection {
 public:
  void Reset(int count);
  int Count() const { return static_cast<int>(selected_.size()); }
  // 0 when no cell has the focus.
  int Focus() const { return focus_; }
  bool IsSelected(int cell) const;
  void Set(int cell, bool state);  // also makes it the focus cell
  void SetAll(bool state);
  void Invert();

  // A left press on `cell` (1-based, not 0) with the shift state.
  void Press(int cell, int shift);
  // True when the key changed something (the grid then scrolls and redraws).
  bool Key(int keyCode, int shift);

 private:
  bool InRange(int cell) const { return cell >= 1 && cell <= Count(); }
  void SelectOnly(int cell);

  std::vector<bool> selected_;
  int focus_ = 0;
};

}  // namespace quenby::library
