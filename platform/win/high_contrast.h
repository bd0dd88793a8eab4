#pragma once
// The user's high-contrast theme. Our painted surfaces keep their own look
// normally and take the system's colours while the theme is on:
//
//   SetTextColor(dc, ThemeColour(RGB(255, 255, 255), COLOR_WINDOWTEXT));
//
// Windows repaint when the theme changes (WM_SETTINGCHANGE, WM_SYSCOLORCHANGE):
// the window base does that for every window of ours.
#include <windows.h>

#include <optional>

namespace quenby {

bool IsHighContrast();
// Tests fix the answer (Wine keeps no high-contrast setting); nullopt asks
// the system again.
void OverrideHighContrast(std::optional<bool> on);
// `normal`, or the system colour `systemColour` (COLOR_WINDOW, ...) in high contrast.
COLORREF ThemeColour(COLORREF normal, int systemColour);

}  // namespace quenby
