/*
 * Puts itself in place of the installed shell on construction and puts the earlier one back on
 * destruction, so nested doubles must end in reverse order. In between, both actions start
 * nothing: they append a call and return the preset result.
 */
#include "platform/testing/recording_shell.h"

namespace quenby::testing {

RecordingShell::RecordingShell() : previous_(InstallShell(this)) {}
RecordingShell::~RecordingShell() { InstallShell(previous_); }

ShellResult RecordingShell::StartProcess(const std::filesystem::path& program, const std::wstring& arguments,
                                         const std::filesystem::path& workingFolder) {
  calls.push_back({Kind::StartProcess, nullptr, program.wstring(), arguments, workingFolder});
  return result;
}

ShellResult RecordingShell::Open(HWND owner, const std::wstring& target, const std::wstring& parameters,
                                 const std::filesystem::path& workingFolder) {
  calls.push_back({Kind::Open, owner, target, parameters, workingFolder});
  return result;
}

}  // namespace quenby::testing
