#pragma once
// The icon hand-off: a window that wants an icon (the desktop icon window,
// the folder icon window) opens a picker with itself as the requester. The
// picker's apply command (or a double click on an icon) hands over the
// loaded file and the chosen icon's position, closes the picker and then
// tells the requester it has gone. The program's start wires the icon
// library in as the picker, so the tools that ask need not know it.
#include <windows.h>

#include <filesystem>
#include <string>

namespace quenby {

struct PickedIcon {
  std::filesystem::path file;  // the loaded file, as the path line shows it
  std::wstring indexText;      // the zero-based list position as " 12" (leading space kept)
  int index = 0;               // the same position as a number
  std::wstring location;       // the shell's form: file + "," + index ("C:\Icons\set.dll,12")
};

class IconPickRequester {
 public:
  virtual ~IconPickRequester() = default;
  // Before the picker closes (the desktop window applies the location here,
  // the folder window takes the path and index text).
  virtual void TakeIcon(const PickedIcon& icon) = 0;
  // After the picker closed because an icon was taken (refresh and redraw,
  // or bring the picked icon to the front).
  virtual void AfterIconTaken() {}
  // Whenever the picker has closed (the desktop window takes the focus back).
  virtual void PickerClosed() {}
};

class IconPicker {
 public:
  virtual ~IconPicker() = default;
  // Shows the picker owned by `owner` and returns at once; a picker that is
  // open already comes to the front.
  virtual void Show(HWND owner, IconPickRequester& requester) = 0;
  // Shows the picker owned by `owner` and returns when it has closed.
  virtual void ShowModal(HWND owner, IconPickRequester& requester) = 0;
  // Closes a picker that Show opened; nothing when none is open.
  virtual void Close() = 0;
  // The open picker's window, or nullptr.
  virtual HWND Handle() const = 0;
};

}  // namespace quenby
