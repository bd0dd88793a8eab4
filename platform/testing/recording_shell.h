#pragma once
// Test double of the shell-action seam: installs itself for its lifetime,
// records every start and open and answers with `result`.
//
//   quenby::testing::RecordingShell shell;
//   shell.result = SystemError::Of(ERROR_FILE_NOT_FOUND);
//   ... ; ASSERT_EQ(shell.calls.size(), 1u);
//   EXPECT_EQ(shell.calls[0].kind, RecordingShell::Kind::StartProcess);
#include <vector>

#include "platform/win/shell_actions.h"

namespace quenby::testing {

class RecordingShell : public ShellActions {
 public:
  enum class Kind { StartProcess, Open };
  struct Call {
    Kind kind;
    HWND owner;              // Open only
    std::wstring target;     // program path or opened target
    std::wstring arguments;  // arguments or parameters
    std::filesystem::path workingFolder;
  };

  RecordingShell();
  ~RecordingShell() override;
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  ShellResult StartProcess(const std::filesystem::path& program, const std::wstring& arguments,
                           const std::filesystem::path& workingFolder) override;
  ShellResult Open(HWND owner, const std::wstring& target, const std::wstring& parameters,
                   const std::filesystem::path& workingFolder) override;

  std::vector<Call> calls;
  ShellResult result;

 private:
  ShellActions* previous_;
};

}  // namespace quenby::testing
