#pragma once
// Helpers for in-process window tests under Xvfb: point the program folder at
// a test folder, run pending messages, and send the messages a user's mouse
// produces.
//
//   quenby::testing::TempFolder folder;
//   quenby::testing::ProgramFolderOverride useIt(folder.Path());
//   SendMouse(hwnd, WM_MOUSEMOVE, {130, 50});   // client pixels at the window's DPI
//   PumpMessages();
#include <windows.h>

#include <filesystem>

namespace quenby::testing {

class ProgramFolderOverride {
 public:
  explicit ProgramFolderOverride(std::filesystem::path folder);
  ~ProgramFolderOverride();
  ProgramFolderOverride(const ProgramFolderOverride&) = delete;
  ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;

 private:
  std::filesystem::path previous_;
};

// Dispatches every message that is waiting, then returns.
void PumpMessages();
// Sends a mouse message with client coordinates (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...).
void SendMouse(HWND hwnd, UINT message, POINT client, WPARAM keys = 0);
// Top-level window of this process with exactly this caption, or nullptr.
HWND FindOwnWindow(const wchar_t* caption);

}  // namespace quenby::testing
