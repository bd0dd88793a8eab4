#include "platform/win/high_contrast.h"

namespace quenby {
namespace {

std::optional<bool>& Override() {
  static std::optional<bool> on;
  return on;
}

}  // namespace

void OverrideHighContrast(std::optional<bool> on) { Override() = on; }

// Asked afresh each time: the call is cheap, and no window can keep a stale
// answer after the user switched themes.
bool IsHighContrast() {
  if (Override()) return *Override();
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0)) return false;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF ThemeColour(COLORREF normal, int systemColour) {
  return IsHighContrast() ? GetSysColor(systemColour) : normal;
}

}  // namespace quenby
