/*
 * Starts programs and opens documents, folders or web addresses through the installed ShellActions
 * object, or a built-in SystemShell when the pointer is null. Shell() makes that choice on each
 * call. Both actions return a default result on success and a system error code with a sentence of
 * text on failure.
 */
#include "platform/win/shell_actions.h"

#include <shellapi.h>

#include <utility>

#include "platform/win/handles.h"
#include "platform/win/system_message.h"

namespace quenby {
namespace {

SystemShell& DefaultShell() {
  static SystemShell shell;
  return shell;
}

ShellActions*& InstalledShell() {
  static ShellActions* installed = nullptr;
  return installed;
}

}  // namespace

ShellResult SystemShell::StartProcess(const std::filesystem::path& program, const std::wstring& arguments,
                                      const std::filesystem::path& workingFolder) {
  // The program path is quoted so that spaces in the folder cannot pick a
  // different executable.
  std::wstring commandLine = L"\"" + program.wstring() + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  const std::wstring folder = workingFolder.wstring();
  // CreateProcessW may write into the command line, hence the local string. A null folder lets the
  // new process inherit the current one.
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    return SystemError::Last(L"The program could not be started.");
  }
  // Not waited for and not kept.
  KernelHandle processHandle(process.hProcess);
  // Success yields two handles to release, so the thread's needs an owner as well as the
  // process's.
  KernelHandle threadHandle(process.hThread);
  return {};
}

ShellResult SystemShell::Open(HWND owner, const std::wstring& target, const std::wstring& parameters,
                              const std::filesystem::path& workingFolder) {
  const std::wstring folder = workingFolder.wstring();
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", target.c_str(),
                                                            parameters.empty() ? nullptr : parameters.c_str(),
                                                            folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL));
  // The returned handle is really a number, and only values above 32 mean success.
  if (code > 32) return {};
  const DWORD error = GetLastError();
  // When no last error is set, the returned code stands in; 2, for example, means file not found
  // in both.
  return SystemError::Of(error ? error : static_cast<DWORD>(code), L"The system could not open it.");
}

ShellActions& Shell() {
  ShellActions* installed = InstalledShell();
  return installed ? *installed : DefaultShell();
}

// Returns null if the built-in shell was in use, so passing the result back restores it.
ShellActions* InstallShell(ShellActions* shell) { return std::exchange(InstalledShell(), shell); }

}  // namespace quenby
