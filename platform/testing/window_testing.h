#pragma once
// The one UI test driver of the suite: windows of this thread for in-process
// tests, windows of another process for end-to-end tests, and the modal
// dialogs that block the test thread. Every wait is bounded, so a test can
// never hang.
//
//   quenby::testing::ProgramFolderOverride useIt(folder.Path());
//   SendMouse(hwnd, WM_MOUSEMOVE, {130, 50});            // client pixels at the window's DPI
//   ChildProcess tessera(exe, L"");
//   HWND launcher = WaitForWindow({.processId = tessera.Id(), .caption = L"Quenby Glyphwright 5"});
//   Press(Button(launcher, L"OK"));
//   SaveScreenshot(launcher, "launcher.bmp");            // into build/.../screenshots
//   ModalDriver driver([](HWND dialog) { PostCommand(dialog, IDCANCEL); });
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/win/handles.h"

namespace quenby {
class Window;
}

namespace quenby::testing {

inline constexpr std::chrono::milliseconds kUiTimeout{15000};

class ProgramFolderOverride {
 public:
  explicit ProgramFolderOverride(std::filesystem::path folder);
  ~ProgramFolderOverride();
  ProgramFolderOverride(const ProgramFolderOverride&) = delete;
  ProgramFolderOverride& operator=(const ProgramFolderOverride&) = delete;

 private:
  std::filesystem::path previous_;
};

// A program started for a test; ended when the object goes if still running.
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
  // The exit code, or STILL_ACTIVE.
  DWORD ExitCode() const;

 private:
  KernelHandle process_;
  DWORD id_ = 0;
};

// Which top-level window to find: every field that is set must match.
struct WindowQuery {
  DWORD processId = 0;       // 0: any process
  DWORD threadId = 0;        // 0: any thread
  std::wstring caption{};    // empty: any caption
  std::wstring className{};  // empty: any class
  bool visible = true;
  std::function<bool(HWND)> filter = {};
};

// The first matching top-level window, or nullptr.
HWND FindWindowOf(const WindowQuery& query);
// Polls until a matching window shows; nullptr after the time runs out.
HWND WaitForWindow(const WindowQuery& query, std::chrono::milliseconds timeout = kUiTimeout);
// Top-level window of this thread with exactly this caption, or nullptr.
HWND FindOwnWindow(const wchar_t* caption);
// Polls until `condition` holds; false after the time runs out.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kUiTimeout);

// A control's rectangle in its parent's client pixels.
RECT PlaceInParent(HWND control);
// Child controls of one class (any depth), in z-order (which is creation
// order unless one was brought to the front); the first one.
std::vector<HWND> Controls(HWND parent, const wchar_t* className);
HWND FindDescendant(HWND parent, const wchar_t* className);
// The text of the item selected in the first tree view inside a dialog (a
// folder browser's chosen folder); empty when none is selected.
std::wstring SelectedTreeText(HWND dialog);
// The button (or check box) of a window with this caption, or nullptr.
HWND Button(HWND parent, const std::wstring& text);

// Texts of windows of any process, bounded so that a hung program cannot hang the test.
std::wstring TextOf(HWND window);
void SetText(HWND control, const std::wstring& text);
// The text of a message box.
std::wstring MessageText(HWND box);

// Dispatches every message that is waiting, then returns.
void PumpMessages();
// Sends a mouse message with client coordinates (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...).
void SendMouse(HWND hwnd, UINT message, POINT client, WPARAM keys = 0);
// A key press and release, as the keyboard gives them to the focused control.
void PressKey(HWND hwnd, WORD virtualKey);
// Presses a button the way a click does, without waiting for what it opens.
void Press(HWND button);
// As a button with this id was pressed; queued, so a box it opens cannot block the caller.
void PostCommand(HWND window, int id);
// Presses a message box's button (IDOK, IDYES, IDNO) and waits until the box has gone.
void Answer(HWND box, int buttonId);

// The file dialog's name box (old or Explorer style).
void SetNameBox(HWND dialog, const std::wstring& name);
std::wstring NameBoxText(HWND dialog);

// The screen pixels under a window (and its owned windows given) as a BMP in
// the build tree's screenshots folder, for reviewers to look at.
bool SaveScreenshot(const std::vector<HWND>& windows, std::string_view fileName);

// Drives a modal dialog from a helper thread while the test thread is blocked
// inside the call that shows it. A dialog the script leaves open is
// cancelled, so a test can never hang.
//
//   ModalDriver driver([](HWND dialog) { SetNameBox(dialog, L"C:\\out.ico"); PostCommand(dialog, IDOK); });
//   bool ok = dialogs.ShowSaveFile(call);
//   driver.Finish();
//   EXPECT_TRUE(driver.Found()); EXPECT_FALSE(driver.ForcedClose());
class ModalDriver {
 public:
  // Waits up to `timeout` for the first visible dialog ("#32770") of the
  // calling thread; a short timeout suits tests that expect no dialog.
  explicit ModalDriver(std::function<void(HWND dialog)> script, std::chrono::milliseconds timeout = kUiTimeout);
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // Joins the helper thread; call after the dialog call returned.
  void Finish();
  bool Found() const { return found_; }
  bool ForcedClose() const { return forcedClose_; }

 private:
  void Run(std::function<void(HWND)> script);

  DWORD uiThread_;
  std::chrono::milliseconds timeout_;
  bool found_ = false;
  bool forcedClose_ = false;
  std::thread thread_;
};

// As a move to a monitor of another DPI: the window gets WM_DPICHANGED with a
// frame that keeps its 96-DPI client size, and the messages that follow are handled.
void ChangeDpi(Window& window, UINT dpi);

}  // namespace quenby::testing
