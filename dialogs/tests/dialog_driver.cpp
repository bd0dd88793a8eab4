/*
 * Runs a test's script against a modal dialog from a helper thread. The constructor records the
 * calling thread and starts Run, which polls for that thread's first visible dialog, calls the
 * script, waits for the window to vanish and otherwise cancels it. Create the driver on the thread
 * that shows the dialog, before the blocking call. The result flags are plain fields, so read them
 * only after Finish has joined the helper.
 */
#include "dialogs/tests/dialog_driver.h"

#include <dlgs.h>

#include <vector>

namespace quenby::dialogs::testing {
namespace {

using Clock = std::chrono::steady_clock;

bool IsDialogClass(HWND window) {
  wchar_t name[16]{};
  GetClassNameW(window, name, 16);
  return std::wstring(name) == L"#32770";
}

std::vector<HWND> DialogsOf(DWORD thread) {
  std::vector<HWND> found;
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM list) -> BOOL {
        if (IsDialogClass(window) && IsWindowVisible(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND NameBox(HWND dialog) {
  // Where cmb13 exists it is taken as the name box; edt1 is the fallback.
  if (HWND combo = GetDlgItem(dialog, cmb13)) return combo;
  return GetDlgItem(dialog, edt1);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (!condition()) {
    // The condition is tested before the clock, so it runs at least once even with a zero timeout.
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

HWND VisibleDialogOf(DWORD thread) {
  const std::vector<HWND> dialogs = DialogsOf(thread);
  return dialogs.empty() ? nullptr : dialogs.front();
}

HWND FindDescendant(HWND parent, const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    HWND found;
  } search{className, nullptr};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64]{};
        GetClassNameW(window, name, 64);
        if (lstrcmpiW(name, s->className) != 0) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring WindowText(HWND window) {
  // The extra character is room for the zero that GetWindowTextW writes; the resize then cuts to
  // the length it returns.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SetNameBox(HWND dialog, const std::wstring& name) {
  SetWindowTextW(NameBox(dialog), name.c_str());
}

std::wstring NameBoxText(HWND dialog) { return WindowText(NameBox(dialog)); }

void PostCommand(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// thread_ is declared last, so the thread id, timeout and flags are initialised before Run can use
// them.
DialogDriver::DialogDriver(std::function<void(HWND dialog)> script,
                           std::chrono::milliseconds timeout)
    : uiThread_(GetCurrentThreadId()), timeout_(timeout), thread_([this, script] { Run(script); }) {}

DialogDriver::~DialogDriver() { Finish(); }

void DialogDriver::Finish() {
  // After a first join the thread is no longer joinable, so the destructor may call this again.
  if (thread_.joinable()) thread_.join();
}

void DialogDriver::Run(std::function<void(HWND)> script) {
  HWND dialog = nullptr;
  found_ = WaitUntil([&] { return (dialog = VisibleDialogOf(uiThread_)) != nullptr; }, timeout_);
  if (!found_) return;
  script(dialog);
  if (WaitUntil([&] { return !IsWindow(dialog); })) return;
  // The script left it open: cancel everything this thread shows until it is gone.
  forcedClose_ = true;
  WaitUntil([&] {
    // Repeated on each poll and for each visible dialog, so that a message box opened on top is
    // cancelled as well.
    for (HWND open : DialogsOf(uiThread_)) PostCommand(open, IDCANCEL);
    return !IsWindow(dialog);
  });
}

}  // namespace quenby::dialogs::testing
