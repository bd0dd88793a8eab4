#include <gtest/gtest.h>

#include "platform/win/handles.h"
#include "platform/win/program_folder.h"
#include "platform/win/prompts.h"
#include "platform/win/shell_actions.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/testing/window_testing.h"
#include "platform/win/text.h"

namespace quenby {
namespace {

TEST(TextTest, Utf8AndWideRoundTripIncludingChineseAndEmptyText) {
  // Each Chinese character is three bytes here and one UTF-16 unit once widened.
  const std::string utf8 = "\xE6\xAC\xA2\xE8\xBF\x8E Quenby";  // 欢迎 Quenby
  EXPECT_EQ(Widen(utf8), L"\u6B22\u8FCE Quenby");
  EXPECT_EQ(Narrow(Widen(utf8)), utf8);
  EXPECT_EQ(Widen(""), L"");
  EXPECT_EQ(Narrow(L""), "");
  // The ANSI code page differs between machines, so only ASCII text is sure to survive the round
  // trip.
  EXPECT_EQ(AnsiToWide(WideToAnsi(L"config.ini")), L"config.ini");
}

TEST(PromptsTest, MessageBoxStyleCombinesIconAndButtons) {
  EXPECT_EQ(MessageBoxStyle(PromptIcon::Information, PromptButtons::Ok), UINT(MB_ICONINFORMATION | MB_OK));
  // MB_OK is 0, so the icon flag alone is left; below, PromptIcon::None adds nothing to the
  // buttons in the same way.
  EXPECT_EQ(MessageBoxStyle(PromptIcon::Error, PromptButtons::Ok), UINT(MB_ICONERROR));
  EXPECT_EQ(MessageBoxStyle(PromptIcon::Question, PromptButtons::YesNo), UINT(MB_ICONQUESTION | MB_YESNO));
  EXPECT_EQ(MessageBoxStyle(PromptIcon::Warning, PromptButtons::YesNoCancel), UINT(MB_ICONWARNING | MB_YESNOCANCEL));
  EXPECT_EQ(MessageBoxStyle(PromptIcon::None, PromptButtons::RetryCancel), UINT(MB_RETRYCANCEL));
}

TEST(PromptsTest, ScriptedPromptsRecordAnswerAndUninstall) {
  {
    testing::ScriptedPrompts prompts;
    EXPECT_EQ(&Prompts(), &prompts);
    // One answer is queued for three message boxes: the first takes it, and the other two fall
    // back to the refusal their buttons offer, No or Cancel.
    prompts.messageAnswers.push_back(PromptAnswer::Yes);
    EXPECT_EQ(ShowMessage(nullptr, L"Replace?", L"Title", PromptIcon::Question, PromptButtons::YesNo),
              PromptAnswer::Yes);
    // An empty queue dismisses the box the way a user closing it would.
    EXPECT_EQ(ShowMessage(nullptr, L"Replace?", L"Title", PromptIcon::Question, PromptButtons::YesNo),
              PromptAnswer::No);
    EXPECT_EQ(ShowMessage(nullptr, L"Go on?", L"Title", PromptIcon::None, PromptButtons::OkCancel),
              PromptAnswer::Cancel);
    // File requests are recorded apart from messages, which is why the message count below stays
    // at 3.
    EXPECT_FALSE(Prompts().SaveFile({}).confirmed);
    ASSERT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[0].text, L"Replace?");
    EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompts.saveRequests.size(), 1u);
  }
  EXPECT_NE(dynamic_cast<SystemPrompts*>(&Prompts()), nullptr);
}

TEST(PromptsTest, SystemPromptsRefuseEveryDialogLoudlyUntilOneIsInstalled) {
  SystemPrompts system;
  // Returns the text of the exception, or "answered" if nothing was thrown, which then fails the
  // search below. An exception of another type is not caught and fails the test.
  const auto refusal = [](auto&& ask) {
    try {
      ask();
    } catch (const std::logic_error& error) {
      return std::string(error.what());
    }
    return std::string("answered");
  };
  for (const std::string& text :
       {refusal([&] { system.OpenFile({}); }), refusal([&] { system.SaveFile({}); }),
        refusal([&] { system.ChooseColour({}); }), refusal([&] { system.BrowseForFolder({}); })}) {
    EXPECT_NE(text.find("no dialogs are installed"), std::string::npos) << text;
  }
}

// A real box opens over the window that asks, not in the middle of the screen.
TEST(PromptsTest, SystemMessageBoxesOpenCentredOnTheirOwner) {
  const WindowHandle owner(CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 40, 520, 360,
                                           nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(owner);
  RECT box{};
  testing::ModalDriver driver([&](HWND dialog) {
    GetWindowRect(dialog, &box);
    testing::PostCommand(dialog, IDOK);
  });
  SystemPrompts system;
  EXPECT_EQ(system.Message({owner.get(), L"Centred?", L"Title", PromptIcon::Information, PromptButtons::Ok}),
            PromptAnswer::Ok);
  driver.Finish();
  ASSERT_TRUE(driver.Found());
  RECT frame{};
  GetWindowRect(owner.get(), &frame);
  EXPECT_NEAR((box.left + box.right) / 2, (frame.left + frame.right) / 2, 2);
  EXPECT_NEAR((box.top + box.bottom) / 2, (frame.top + frame.bottom) / 2, 2);
}

TEST(ShellTest, RecordingShellRecordsAndUninstalls) {
  {
    testing::RecordingShell shell;
    // Set before the call, because StartProcess hands this result back instead of starting
    // anything.
    shell.result = {.code = ERROR_FILE_NOT_FOUND, .text = L"missing", .failed = true};
    const ShellResult result = Shell().StartProcess(L"C:\\x\\a.exe", L"", L"C:\\x");
    EXPECT_FALSE(result.Ok());
    Shell().Open(nullptr, L"https://example.invalid/", L"", L"C:\\x");
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].kind, testing::RecordingShell::Kind::StartProcess);
    EXPECT_EQ(shell.calls[0].target, L"C:\\x\\a.exe");
    EXPECT_EQ(shell.calls[1].kind, testing::RecordingShell::Kind::Open);
  }
  EXPECT_NE(dynamic_cast<SystemShell*>(&Shell()), nullptr);
}

TEST(ShellTest, SystemShellReportsAMissingProgramWithTheSystemText) {
  testing::TempFolder folder;
  const ShellResult result = SystemShell().StartProcess(folder / "missing.exe", L"", folder.Path());
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.code, DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(result.text.empty());
}

TEST(ShellTest, SystemShellStartsARealProgram) {
  // The system folder is asked for, as its drive and name can differ. The command ends at once,
  // and only the start is checked, not the exit code.
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  const std::filesystem::path cmd = std::filesystem::path(system) / L"cmd.exe";
  EXPECT_TRUE(SystemShell().StartProcess(cmd, L"/c exit 0", system).Ok());
}

TEST(ProgramFolderTest, IsTheExecutableFolderUnlessOverridden) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  const auto real = std::filesystem::path(exe).parent_path();
  EXPECT_EQ(ProgramFolder(), real);
  {
    // Declared before the override so that it outlives it: locals are destroyed in reverse order.
    testing::TempFolder folder;
    testing::ProgramFolderOverride useIt(folder.Path());
    EXPECT_EQ(ProgramFolder(), folder.Path());
  }
  EXPECT_EQ(ProgramFolder(), real);
}

}  // namespace
}  // namespace quenby
