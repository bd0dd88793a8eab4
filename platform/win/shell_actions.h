#pragma once
// The shell-action seam: starting programs and opening files, folders and web
// addresses go through Shell(), so tests can record them instead.
//
//   ShellResult r = Shell().StartProcess(ProgramFolder() / L"Cloister.exe", L"", ProgramFolder());
//   if (!r.Ok()) ShowMessage(owner, L"..." + r.text, title, PromptIcon::Error);
//
// Tests: platform/testing/recording_shell.h.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/win/system_message.h"

namespace quenby {

using ShellResult = SystemError;

class ShellActions {
 public:
  virtual ~ShellActions() = default;
  // Starts a program in a normal, focused window without waiting for it.
  virtual ShellResult StartProcess(const std::filesystem::path& program, const std::wstring& arguments,
                                   const std::filesystem::path& workingFolder) = 0;
  // ShellExecute with the verb "open": a document, folder or web address.
  virtual ShellResult Open(HWND owner, const std::wstring& target, const std::wstring& parameters,
                           const std::filesystem::path& workingFolder) = 0;
};

class SystemShell : public ShellActions {
 public:
  ShellResult StartProcess(const std::filesystem::path& program, const std::wstring& arguments,
                           const std::filesystem::path& workingFolder) override;
  ShellResult Open(HWND owner, const std::wstring& target, const std::wstring& parameters,
                   const std::filesystem::path& workingFolder) override;
};

ShellActions& Shell();
// Installs shell actions (nullptr: back to SystemShell); returns the previous ones.
ShellActions* InstallShell(ShellActions* shell);

}  // namespace quenby
