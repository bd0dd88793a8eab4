#include "platform/testing/window_testing.h"

#include <commctrl.h>
#include <dlgs.h>

#include <fstream>
#include <utility>

#include "platform/testing/test_paths.h"
#include "platform/core/dpi.h"
#include "platform/win/program_folder.h"
#include "platform/win/window.h"

namespace quenby::testing {
namespace {

using Clock = std::chrono::steady_clock;
// The pause between two checks in WaitUntil, so a wait can overrun its deadline by about this much
// plus one check.
constexpr std::chrono::milliseconds kPoll{20};

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

// Unset fields are skipped. The caption test comes after the cheaper ones because TextOf sends a
// message that may take up to two seconds on a hung window; the caller's filter runs last and sees
// only windows that passed everything else.
bool Matches(HWND hwnd, const WindowQuery& query) {
  if (query.visible && !IsWindowVisible(hwnd)) return false;
  DWORD process = 0;
  const DWORD thread = GetWindowThreadProcessId(hwnd, &process);
  if (query.processId && process != query.processId) return false;
  if (query.threadId && thread != query.threadId) return false;
  if (!query.className.empty() && _wcsicmp(ClassOf(hwnd).c_str(), query.className.c_str()) != 0) return false;
  if (!query.caption.empty() && TextOf(hwnd) != query.caption) return false;
  return !query.filter || query.filter(hwnd);
}

// Class #32770 is the system's dialog class, shared by message boxes and the common dialogs, so
// either kind is found. The query keeps its default of visible windows only.
std::vector<HWND> DialogsOf(DWORD thread) {
  std::vector<HWND> found;
  const WindowQuery query{.threadId = thread, .className = L"#32770"};
  struct Search {
    const WindowQuery* query;
    std::vector<HWND>* found;
  } search{&query, &found};
  EnumThreadWindows(
      thread,
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (Matches(hwnd, *s->query)) s->found->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return found;
}

HWND NameBox(HWND dialog) {
  // Explorer-style file dialogs hold the name in the combo box cmb13; a dialog without one uses
  // the edit box edt1.
  if (HWND combo = GetDlgItem(dialog, cmb13)) return combo;
  return GetDlgItem(dialog, edt1);
}

// A 24-bit bottom-up BMP of the screen pixels in a rectangle.
bool SaveScreenRect(const RECT& r, const std::filesystem::path& file) {
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;
  WindowDC screen(nullptr);
  MemoryDC dc(CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  GdiBitmap shot(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!shot) return false;
  {
    // The guard's scope ends before the pixels are used, so the bitmap is no longer selected into
    // the DC by then.
    SelectGuard select(dc.get(), shot.get());
    BitBlt(dc.get(), 0, 0, width, height, screen.get(), r.left, r.top, SRCCOPY);
  }
  // GDI may batch the BitBlt; the flush completes it before the bitmap's memory is read directly
  // below.
  GdiFlush();
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 120 bits, (120 + 31) / 32
  // gives 4, and the row takes 16 bytes instead of 15.
  const DWORD rowSize = ((width * 24 + 31) / 32) * 4;
  const DWORD imageSize = rowSize * height;
  BITMAPFILEHEADER header{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + imageSize),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  info.bmiHeader.biSizeImage = imageSize;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof(header));
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
  out.write(static_cast<const char*>(bits), imageSize);
  return out.good();
}

}  // namespace

// SetProgramFolder hands back the folder it replaces, which the destructor sets again. Nested
// overrides therefore have to end in reverse order.
ProgramFolderOverride::ProgramFolderOverride(std::filesystem::path folder)
    : previous_(SetProgramFolder(std::move(folder))) {}
ProgramFolderOverride::~ProgramFolderOverride() { SetProgramFolder(previous_); }

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::wstring& arguments) {
  // The quotes keep a program path with spaces together as the first argument.
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line, hence the mutable data(). The program starts
  // in its own folder. If the start fails, process_ stays empty and the id stays 0, which the
  // caller sees through Started().
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     program.parent_path().c_str(), &startup, &info)) {
    process_.reset(info.hProcess);
    // Only the process handle is kept; the thread handle must be closed here or it would leak.
    CloseHandle(info.hThread);
    id_ = info.dwProcessId;
  }
}

ChildProcess::~ChildProcess() {
  if (process_ && !WaitForExit(0)) {
    TerminateProcess(process_.get(), 1);
    // TerminateProcess only begins the ending, so this gives the process up to five seconds to be
    // really gone and release its files.
    WaitForSingleObject(process_.get(), 5000);
  }
}

bool ChildProcess::WaitForExit(DWORD milliseconds) const {
  return process_ && WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0;
}

DWORD ChildProcess::ExitCode() const {
  // A program that never started also reports STILL_ACTIVE, so check Started() before reading
  // anything into that value.
  DWORD code = STILL_ACTIVE;
  if (process_) GetExitCodeProcess(process_.get(), &code);
  return code;
}

HWND FindWindowOf(const WindowQuery& query) {
  struct Search {
    const WindowQuery* query;
    HWND found;
  } search{&query, nullptr};
  const WNDENUMPROC match = [](HWND hwnd, LPARAM data) -> BOOL {
    auto* s = reinterpret_cast<Search*>(data);
    if (!Matches(hwnd, *s->query)) return TRUE;
    s->found = hwnd;
    // FALSE stops the enumeration, which makes the first match the result.
    return FALSE;
  };
  if (query.threadId) {
    EnumThreadWindows(query.threadId, match, reinterpret_cast<LPARAM>(&search));
  } else {
    EnumWindows(match, reinterpret_cast<LPARAM>(&search));
  }
  return search.found;
}

HWND WaitForWindow(const WindowQuery& query, std::chrono::milliseconds timeout) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindWindowOf(query)) != nullptr; }, timeout);
  return found;
}

HWND FindOwnWindow(const wchar_t* caption) {
  // Setting visible to false drops the visibility test, so hidden and shown windows both match.
  return FindWindowOf({.threadId = GetCurrentThreadId(), .caption = caption, .visible = false});
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  // The condition is checked before the clock, so it runs at least once even with a zero timeout,
  // and success on a late check still counts.
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

RECT PlaceInParent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // The rectangle is mapped as two points, its top-left and bottom-right corners, from screen to
  // parent coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::vector<HWND> Controls(HWND parent, const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
  } search{className, {}};
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (_wcsicmp(ClassOf(hwnd).c_str(), s->className) == 0) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindDescendant(HWND parent, const wchar_t* className) {
  const std::vector<HWND> found = Controls(parent, className);
  return found.empty() ? nullptr : found.front();
}

std::wstring SelectedTreeText(HWND dialog) {
  HWND tree = FindDescendant(dialog, WC_TREEVIEWW);
  wchar_t text[MAX_PATH]{};
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = TreeView_GetSelection(tree);
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  // With no tree or no selection the item handle is null and the result is empty.
  if (!item.hItem || !TreeView_GetItem(tree, &item)) return {};
  return text;
}

HWND Button(HWND parent, const std::wstring& text) {
  for (HWND button : Controls(parent, L"Button")) {
    // The whole caption must match, including the ampersand of an access key.
    if (TextOf(button) == text) return button;
  }
  return nullptr;
}

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = L"";
  DWORD_PTR length = 0;
  // If the window does not reply in two seconds, length stays 0 and the text comes back empty.
  // Text longer than 1023 characters is cut.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
  return std::wstring(text, length);
}

void SetText(HWND control, const std::wstring& text) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 2000, &ignored);
}

std::wstring MessageText(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Kept for the code under test to see, not swallowed by the helper.
      PostQuitMessage(static_cast<int>(msg.wParam));
      // The loop must end here: PeekMessageW would hand back the quit message just posted, again
      // and again.
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void SendMouse(HWND hwnd, UINT message, POINT client, WPARAM keys) {
  // Goes straight to the window procedure; the real cursor does not move. The x position fills the
  // low word and y the high word.
  SendMessageW(hwnd, message, keys, MAKELPARAM(client.x, client.y));
}

void PressKey(HWND hwnd, WORD virtualKey) {
  SendMessageW(hwnd, WM_KEYDOWN, virtualKey, 1);
  // The top two bits mark a key that was down and is now released. Since neither message passes
  // through TranslateMessage, no WM_CHAR follows.
  SendMessageW(hwnd, WM_KEYUP, virtualKey, 0xC0000001);
}

void Press(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void PostCommand(HWND window, int id) {
  // Imitates a button's own notification: id in the low word, BN_CLICKED in the high word, and the
  // control's handle, which is null when the window has no control with that id.
  PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

void Answer(HWND box, int buttonId) {
  PostCommand(box, buttonId);
  // Until the box is gone, its modal loop would take the next presses.
  WaitUntil([box] { return !IsWindow(box); }, std::chrono::seconds(5));
}

void SetNameBox(HWND dialog, const std::wstring& name) { SetWindowTextW(NameBox(dialog), name.c_str()); }

std::wstring NameBoxText(HWND dialog) { return TextOf(NameBox(dialog)); }

bool SaveScreenshot(const std::vector<HWND>& windows, std::string_view fileName) {
  RECT shot{};
  for (HWND window : windows) {
    RECT frame;
    // UnionRect ignores an empty rectangle, so starting from zeros adds nothing. Frames
    // {10,10,50,50} and {40,40,90,80} give {10,10,90,80}; with no usable window the rectangle
    // stays empty and saving returns false.
    if (window && GetWindowRect(window, &frame)) UnionRect(&shot, &shot, &frame);
  }
  return SaveScreenRect(shot, BinaryPath("screenshots") / fileName);
}

// Construct it on the thread that will show the dialog, because that thread's id is what the
// helper searches. thread_ is the last member, so the others are set before Run can touch them.
ModalDriver::ModalDriver(std::function<void(HWND dialog)> script, std::chrono::milliseconds timeout)
    : uiThread_(GetCurrentThreadId()), timeout_(timeout), thread_([this, script] { Run(script); }) {}

ModalDriver::~ModalDriver() { Finish(); }

void ModalDriver::Finish() {
  // The joinable test lets the destructor call this again after the test did. The result flags are
  // plain bools written by the helper thread, so read them only after this join.
  if (thread_.joinable()) thread_.join();
}

void ModalDriver::Run(std::function<void(HWND)> script) {
  HWND dialog = nullptr;
  found_ = WaitUntil(
      [&] {
        const std::vector<HWND> open = DialogsOf(uiThread_);
        dialog = open.empty() ? nullptr : open.front();
        return dialog != nullptr;
      },
      timeout_);
  if (!found_) return;
  // Runs on the helper thread while the dialog's own thread is in its modal loop.
  script(dialog);
  if (WaitUntil([&] { return !IsWindow(dialog); })) return;
  // The script left it open: cancel everything this thread shows until it is gone.
  forcedClose_ = true;
  // Each poll cancels every open dialog of the thread, so a further box raised by the first
  // cancel, such as a confirmation, is dismissed too.
  WaitUntil([&] {
    for (HWND open : DialogsOf(uiThread_)) PostCommand(open, IDCANCEL);
    return !IsWindow(dialog);
  });
}

void ChangeDpi(Window& window, UINT dpi) {
  const Size96 client = window.ClientSize96();
  RECT frame{0, 0, ScaleForDpi(client.width, dpi), ScaleForDpi(client.height, dpi)};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(window.Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window.Handle(), GWL_EXSTYLE)), dpi);
  RECT suggested{20, 20, 20 + frame.right - frame.left, 20 + frame.bottom - frame.top};
  SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  PumpMessages();
}

}  // namespace quenby::testing
