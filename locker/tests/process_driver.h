#pragma once
// Drives the real Cloister.exe from a test: start it, find its windows by
// caption, type into its boxes and press its buttons with messages. A child
// still running when its owner goes is ended, so no box is ever left open.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/handles.h"

namespace quenby::locker::testing {

class ChildProcess {
 public:
  ChildProcess(const std::filesystem::path& program, const std::wstring& arguments);
  ~ChildProcess();
  ChildProcess(ChildProcess&&) = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return static_cast<bool>(process_); }
  DWORD Id() const { return id_; }
  // True when the process ended within the time.
  bool WaitForExit(DWORD milliseconds) const;

 private:
  KernelHandle process_;
  DWORD id_ = 0;
};

std::filesystem::path CloisterExe();

// A visible top-level window with exactly this caption, of this process (0: any
// process), that passes the filter; nullptr after the time runs out.
HWND WaitForWindow(DWORD processId, const std::wstring& caption, DWORD milliseconds = 15000,
                   const std::function<bool(HWND)>& filter = {});

// Child controls of one class, in creation order.
std::vector<HWND> Controls(HWND parent, const wchar_t* className);
HWND Button(HWND parent, const std::wstring& text);
std::wstring TextOf(HWND window);
void SetText(HWND control, const std::wstring& text);
// Presses a button the way a click does, without waiting for what it opens.
void Press(HWND button);

// The text of a message box, and pressing one of its buttons (IDOK, IDYES,
// IDNO) and waiting until the box has gone.
std::wstring MessageText(HWND box);
void Answer(HWND box, int buttonId);

// A path in double quotes, as the shell's verbs pass it.
std::wstring Quoted(const std::filesystem::path& path);
// A file's whole content; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);
// True for a message box (the dialog class).
bool IsMessageBox(HWND hwnd);

// Sets the master password in the test's own process, quickly.
void SetTestPassword(const std::wstring& password);

}  // namespace quenby::locker::testing
