/*
 * Lets a test operate another program through its windows. A started child supplies a process id,
 * polling turns that id and a caption into a window handle, and the controls below it are then
 * found by class and text. Text is read and set with time-limited messages, while clicks are
 * posted so that a modal box cannot block the test. The test password bypasses the windows and
 * goes straight to the store.
 */
#include "locker/tests/process_driver.h"

#include <fstream>
#include <iterator>

#include "locker/win/password_store.h"
#include "platform/testing/test_paths.h"

namespace quenby::locker::testing {
namespace {

constexpr DWORD kPollMs = 50;

// The pointers refer to the caller's arguments, so a search must not outlive the enumeration it is
// passed to.
struct Search {
  DWORD processId;
  const std::wstring* caption;
  const std::function<bool(HWND)>* filter;
  HWND found;
};

// Returning TRUE moves on to the next window. FALSE ends the enumeration, so the first match is
// the one kept.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (!IsWindowVisible(hwnd)) return TRUE;
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  // Process id 0 matches windows of any process.
  if (search->processId != 0 && owner != search->processId) return TRUE;
  if (TextOf(hwnd) != *search->caption) return TRUE;
  // The second test asks whether the function holds a target, since calling an empty one would
  // throw.
  if (search->filter && *search->filter && !(*search->filter)(hwnd)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

struct ChildSearch {
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, 64);
  if (_wcsicmp(name, search->className) == 0) search->found.push_back(hwnd);
  return TRUE;
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write to the command line, so it gets the string's own mutable buffer. If
  // the start fails, the handle stays empty and WaitForExit returns false.
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    process_.reset(info.hProcess);
    CloseHandle(info.hThread);
    id_ = info.dwProcessId;
  }
}

ChildProcess::~ChildProcess() {
  // A wait of 0 only asks whether the child has ended. One still running is terminated and given
  // up to five seconds to go, so it does not carry over into the next test.
  if (process_ && !WaitForExit(0)) {
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 5000);
  }
}

bool ChildProcess::WaitForExit(DWORD milliseconds) const {
  return process_ && WaitForSingleObject(process_.get(), milliseconds) == WAIT_OBJECT_0;
}

std::filesystem::path CloisterExe() { return quenby::testing::BinaryPath("locker/win/Cloister.exe"); }

HWND WaitForWindow(DWORD processId, const std::wstring& caption, DWORD milliseconds,
                   const std::function<bool(HWND)>& filter) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    // The search comes before the time check, so even a limit of 0 looks once.
    Search search{processId, &caption, &filter, nullptr};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    if (GetTickCount64() >= end) return nullptr;
    Sleep(kPollMs);
  }
}

std::vector<HWND> Controls(HWND parent, const wchar_t* className) {
  ChildSearch search{className, {}};
  EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Button(HWND parent, const std::wstring& text) {
  for (HWND button : Controls(parent, L"Button")) {
    if (TextOf(button) == text) return button;
  }
  return nullptr;
}

std::wstring TextOf(HWND window) {
  // The buffer includes the terminator, so at most 1023 characters are returned and longer text is
  // cut.
  wchar_t text[1024] = L"";
  DWORD_PTR length = 0;
  // Cross-process and bounded: a hung child must not hang the test.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
  return std::wstring(text, length);
}

void SetText(HWND control, const std::wstring& text) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 2000,
                      &ignored);
}

// Sending the click would not return until any modal box it opens had been answered, and the test
// could never get to answer it.
void Press(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

std::wstring MessageText(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }

void Answer(HWND box, int buttonId) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED), 0);
  // Until the box is gone, its modal loop would take the next presses.
  for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(kPollMs);
}

std::wstring Quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsMessageBox(HWND hwnd) {
  wchar_t name[16] = L"";
  GetClassNameW(hwnd, name, 16);
  return std::wstring(name) == L"#32770";
}

void SetTestPassword(const std::wstring& password) {
  // The low count makes the test record quick to check. The former count is put back so that later
  // records in this process are unaffected.
  const std::uint32_t previous = DigestIterations();
  SetDigestIterations(1000);
  storepassword(password);
  SetDigestIterations(previous);
}

}  // namespace quenby::locker::testing
