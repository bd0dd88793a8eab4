#pragma once
// The icon hand-off: a window that wants an icon (the desktop icon window,
// the folder icon window) opens the icon library with itself as the
// requester. The library's apply command (or a double click on an icon)
// hands over the loaded file and the chosen icon's position, closes the
// library and then tells the requester it has gone.
#include <filesystem>
#include <string>

namespace quenby::library {

struct PickedIcon {
  std::filesystem::path file;  // the loaded file, as the path line shows it
  std::wstring indexText;      // the zero-based list position as " 12" (leading space kept)
  int index = 0;               // the same position as a number
  // The shell's form: file + "," + index ("C:\Icons\set.dll,12").
  std::wstring IconLocation() const;
};

class IconPickRequester {
 public:
  virtual ~IconPickRequester() = default;
  // Before the library closes (the desktop window applies the location here,
  // the folder window takes the path and index text).
  virtual void TakeIcon(const PickedIcon& icon) = 0;
  // After the library closed because an icon was taken (refresh and redraw,
  // or bring the picked icon to the front).
  virtual void AfterIconTaken() {}
  // Whenever the library has closed (the desktop window takes the focus back).
  virtual void LibraryClosed() {}
};

}  // namespace quenby::library
