#pragma once
// The desktop items on the real registry: applying and restoring their icons,
// their state images, and drawing a page of them into the desktop window's
// controls. Reads take the per-user override first, because that is what the
// user's desktop shows; writes go to the machine key (where it exists) and
// the per-user key, in the type the value has, after the values from before
// the first change are kept (desktop_item_record.h). Drawing only reads.
// Every change is told to the shell.
//
//   ApplyDesktopItemIcon(SelectedDesktopItem, L"C:\\Icons\\a.ico,2", page);
//   RefreshDesktopItems(rows);
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "desktop/core/desktop_items.h"
#include "desktop/win/registry_text.h"

namespace quenby::desktop {

// One row's controls in the desktop window (any may be null).
struct DesktopItemControls {
  HWND icon = nullptr;     // 33 x 33 picture
  HWND title = nullptr;    // the name
  HWND caption = nullptr;  // the description
  HWND state = nullptr;    // the state image
};
using DesktopItemRows = std::array<DesktopItemControls, kDesktopItemCount>;

// The icon value the row shows: the per-user override when it can be read,
// else the machine key's ("No description" when neither can).
std::wstring CurrentIconValue(int row);
// Whether the row shows its default icon; always false for row 15.
bool ShowsDefaultIcon(int row, const std::wstring& windowsFolder = WindowsFolder());

struct DesktopItemOutcome {
  bool changed = true;
  std::wstring message;    // why nothing (or not all) was written; empty when all went well
  bool onlyTells = false;  // the message informs; it reports no failure
};

// Said when the default-icon command finds nothing of this tool's to put back.
extern const wchar_t kNothingToRestore[];

// Writes the location for the row at a position (0-7) of the page; other
// positions do nothing. The machine key is not created. A location too long
// to be read back is refused.
DesktopItemOutcome ApplyDesktopItemIcon(std::int16_t position, const std::wstring& location, DesktopPage page);
// The default-icon command: puts back the values from before the tool's
// first change. A row the tool never changed (no record) is left as it is,
// with kNothingToRestore; positions outside 0-7 change nothing.
DesktopItemOutcome RestoreDesktopItemIcon(std::int16_t position, DesktopPage page);

// Gives rows 0-14 their state image: "\windows.ico" or "\user.ico" of the
// program folder, read anew each time; a missing file leaves the row without one.
void RefreshDesktopItems(const DesktopItemRows& rows, const std::wstring& windowsFolder = WindowsFolder());
// Draws icon, name and description of the eight rows of the page; writes nothing.
void DrawDesktopItemPage(DesktopPage page, const DesktopItemRows& rows);

// The row's name: its source, or its fallback when the source reads "No description".
std::wstring DesktopItemName(int row);
// The row's description; no value for rows that keep the text they have.
std::optional<std::wstring> DesktopItemDescription(int row);

// Draws icon number `index` of the file into the picture, at the system icon
// size of the picture's DPI, centred (at 0, 0 in a box no larger), and returns 0;
// returns 1 and draws nothing when there is no such icon. Index -1 returns the
// number of icons in the file instead.
std::int16_t DrawIconFromFile(const std::wstring& file, std::int16_t index, HWND picture);

}  // namespace quenby::desktop
