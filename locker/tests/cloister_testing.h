#pragma once
// What the locker's tests add to the shared UI test driver: the program under
// test, the shell verbs' quoting and a quick master password.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/testing/window_testing.h"

namespace quenby::locker::testing {

using quenby::testing::Answer;
using quenby::testing::Button;
using quenby::testing::ChildProcess;
using quenby::testing::Controls;
using quenby::testing::MessageText;
using quenby::testing::Press;
using quenby::testing::SetText;
using quenby::testing::TextOf;
using quenby::testing::WaitForWindow;

std::filesystem::path CloisterExe();

// A path in double quotes, as the shell's verbs pass it.
std::wstring Quoted(const std::filesystem::path& path);
// A file's whole content; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);
// True for a message box (the dialog class).
bool IsMessageBox(HWND hwnd);

// Sets the master password in the test's own process, quickly.
void SetTestPassword(const std::wstring& password);

}  // namespace quenby::locker::testing
