// The password typed when it is set is the password that opens, in every
// window that asks for it: set and change store it; lock, unlock, uninstall
// and the change window's old box check it. Typed one key at a time, so
// that the boxes' limit applies as it does at the keyboard.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <string>

#include "locker/core/command_line.h"
#include "locker/core/password_record.h"
#include "locker/core/password_rules.h"
#include "locker/tests/cloister_testing.h"
#include "locker/tests/form_driving.h"
#include "locker/tests/machine_state.h"
#include "locker/win/folder_windows.h"
#include "locker/win/install_windows.h"
#include "locker/win/password_store.h"
#include "locker/win/password_windows.h"
#include "platform/testing/recording_shell.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/test_paths.h"
#include "platform/win/text.h"

namespace quenby::locker::testing {
namespace {

namespace fs = std::filesystem;

struct RuleCase {
  const char* what;
  std::wstring set;    // typed into the boxes that set the password
  std::wstring typed;  // typed at a prompt
  bool opens;
};

const std::wstring kAtLimit(kMaxPasswordChars, L'k');
const std::wstring kPastLimit(kMaxPasswordChars + 44, L'k');

const RuleCase kCases[] = {
    {"longer than ten, typed whole", L"Secret123456", L"Secret123456", true},
    {"longer than ten, only its first ten", L"Secret123456", L"secret1234", false},
    {"at the limit", kAtLimit, kAtLimit, true},
    {"one short of the limit", kAtLimit, kAtLimit.substr(1), false},
    {"past the limit in both boxes", kPastLimit, kPastLimit, true},
    {"past the limit when set, the limit typed", kPastLimit, kAtLimit, true},
    {"outer blanks set, typed without", L"  Pass word  ", L"Pass word", true},
    {"outer blanks set, typed with", L"  Pass word  ", L"  pass word  ", true},
    {"outer blanks only typed", L"Pass word", L" PASS WORD ", true},
    {"a blank inside counts", L"Pass word", L"Password", false},
    {"letter case", L"MiXeD 密码", L"mixed 密码", true},
    {"nothing typed", L"abc", L"", false},
};

class PasswordRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDigestIterations(1000);  // for this process only
    EndRequested();
  }
  void TearDown() override {
    SetDigestIterations(kDefaultIterations);
    EndRequested();
  }

  // Types into a box and says whether a box past the limit told so.
  static void Type(HWND box, const std::wstring& text, const char* what) {
    TypeInto(box, text);
    const bool past = text.size() > static_cast<std::size_t>(kMaxPasswordChars);
    EXPECT_EQ(GetWindowTextLengthW(box), std::min<int>(static_cast<int>(text.size()), kMaxPasswordChars)) << what;
    EXPECT_EQ(ShownLimitTip() != nullptr, past) << what;
  }

  void SetThroughSetWindow(const RuleCase& c) {
    SetPasswordWindow window;
    ASSERT_TRUE(window.Create(nullptr));
    const auto boxes = Controls(window.Handle(), L"Edit");
    Type(boxes[0], c.set, c.what);
    Type(boxes[1], c.set, c.what);
    SendMessageW(Button(window.Handle(), L"&Set Password"), BM_CLICK, 0, 0);
    Settle(window);
    ASSERT_TRUE(window.Saved()) << c.what;
  }

  void SetThroughChangeWindow(const RuleCase& c) {
    SetTestPassword(L"before");
    ChangePasswordWindow window;
    ASSERT_TRUE(window.Create(nullptr));
    const auto boxes = Controls(window.Handle(), L"Edit");
    Type(boxes[0], L"before", c.what);
    Type(boxes[1], c.set, c.what);
    Type(boxes[2], c.set, c.what);
    SendMessageW(Button(window.Handle(), L"Change Password"), BM_CLICK, 0, 0);
    Settle(window);
    ASSERT_FALSE(prompts_.messages.empty());
    EXPECT_EQ(prompts_.messages.back().text, L"Password changed") << c.what;
    EXPECT_TRUE(EndRequested());
  }

  // Each prompt says whether the typed password opened it; the password file
  // and the folder are as before afterwards.
  bool Locks(const std::wstring& typed, const char* what) {
    const fs::path folder = temp_ / "Data";
    fs::create_directories(folder);
    LockWindow window(folder.wstring());
    if (!window.Create(nullptr)) return false;
    Type(Controls(window.Handle(), L"Edit").at(0), typed, what);
    Command(window.Handle(), IDOK);
    Settle(window);
    EndRequested();
    const fs::path locked = folder.wstring() + Widen(kLockSuffix);
    const bool opened = fs::is_directory(locked) && !fs::exists(folder);
    fs::remove_all(folder);
    fs::remove_all(locked);
    return opened;
  }

  bool Unlocks(const std::wstring& typed, const char* what) {
    const fs::path folder = temp_ / "Data";
    const fs::path locked = folder.wstring() + Widen(kLockSuffix);
    fs::create_directories(locked);
    UnlockWindow window(locked.wstring());
    if (!window.Create(nullptr)) return false;
    Type(Controls(window.Handle(), L"Edit").at(0), typed, what);
    Command(window.Handle(), IDOK);
    Settle(window);
    EndRequested();
    const bool opened = fs::is_directory(folder) && !fs::exists(locked);
    fs::remove_all(folder);
    fs::remove_all(locked);
    return opened;
  }

  bool Uninstalls(const std::wstring& typed, const char* what) {
    const std::string record = ReadAll(PasswordFile());
    UninstallWindow window;
    if (!window.Create(nullptr)) return false;
    Type(Controls(window.Handle(), L"Edit").at(0), typed, what);
    SendMessageW(Button(window.Handle(), L"Uninstall"), BM_CLICK, 0, 0);
    Settle(window);
    EndRequested();
    const bool opened = !fs::exists(PasswordFile());
    passwordFile_.Write(record);
    return opened;
  }

  bool ChangesFrom(const std::wstring& typed, const char* what) {
    const std::string record = ReadAll(PasswordFile());
    ChangePasswordWindow window;
    if (!window.Create(nullptr)) return false;
    const auto boxes = Controls(window.Handle(), L"Edit");
    Type(boxes[0], typed, what);
    Type(boxes[1], L"other", what);
    Type(boxes[2], L"other", what);
    SendMessageW(Button(window.Handle(), L"Change Password"), BM_CLICK, 0, 0);
    Settle(window);
    EndRequested();
    const bool opened = !prompts_.messages.empty() && prompts_.messages.back().text == L"Password changed";
    passwordFile_.Write(record);
    return opened;
  }

  PasswordFileGuard passwordFile_;
  InstallationCleanup installation_;  // uninstalling here removes the shell keys, which it puts back as found
  LockedFolderListCleanup lockedList_;
  quenby::testing::TempFolder temp_;
  quenby::testing::RecordingShell shell_;  // an unlocked folder is not opened
  quenby::testing::ScriptedPrompts prompts_;
};

TEST_F(PasswordRulesTest, WhatIsSetIsWhatOpensInEveryWindow) {
  for (const RuleCase& c : kCases) {
    SetThroughSetWindow(c);
    EXPECT_EQ(Locks(c.typed, c.what), c.opens) << "lock: " << c.what;
    EXPECT_EQ(Unlocks(c.typed, c.what), c.opens) << "unlock: " << c.what;
    EXPECT_EQ(Uninstalls(c.typed, c.what), c.opens) << "uninstall: " << c.what;
    EXPECT_EQ(ChangesFrom(c.typed, c.what), c.opens) << "change, old password: " << c.what;

    SetThroughChangeWindow(c);
    EXPECT_EQ(Locks(c.typed, c.what), c.opens) << "lock after change: " << c.what;
  }
}

// A password is never empty, and nothing but blanks is empty too.
TEST_F(PasswordRulesTest, NoEmptyPasswordIsSetOrChangedTo) {
  for (const wchar_t* empty : {L"", L"   "}) {
    fs::remove(PasswordFile());
    {
      SetPasswordWindow window;
      ASSERT_TRUE(window.Create(nullptr));
      const auto boxes = Controls(window.Handle(), L"Edit");
      TypeInto(boxes[0], empty);
      TypeInto(boxes[1], empty);
      SendMessageW(Button(window.Handle(), L"&Set Password"), BM_CLICK, 0, 0);
      Settle(window);
      ASSERT_FALSE(prompts_.messages.empty());
      EXPECT_EQ(prompts_.messages.back().text, L"You should enter a valied password");
      EXPECT_FALSE(window.Saved());
      EXPECT_FALSE(fs::exists(PasswordFile()));
    }
    EndRequested();  // closing the set-password window unsaved ends the program
    SetTestPassword(L"kept");
    const std::string record = ReadAll(PasswordFile());
    {
      ChangePasswordWindow window;
      ASSERT_TRUE(window.Create(nullptr));
      const auto boxes = Controls(window.Handle(), L"Edit");
      TypeInto(boxes[0], L"kept");
      TypeInto(boxes[1], empty);
      TypeInto(boxes[2], empty);
      SendMessageW(Button(window.Handle(), L"Change Password"), BM_CLICK, 0, 0);
      Settle(window);
      ASSERT_FALSE(prompts_.messages.empty());
      EXPECT_EQ(prompts_.messages.back().text, L"You should enter a valied password");
      EXPECT_EQ(prompts_.messages.back().icon, PromptIcon::Error);
      EXPECT_EQ(GetFocus(), boxes[1]);
      EXPECT_TRUE(window.IsLoaded());
      EXPECT_FALSE(EndRequested());
    }
    EXPECT_EQ(ReadAll(PasswordFile()), record) << "the password in force stays";
    EXPECT_EQ(checkpassword(L"kept"), PasswordCheck::Accepted);
  }
}

// The balloon says what the limit is and goes at the next change.
TEST_F(PasswordRulesTest, TheLimitIsToldAndTheNoteGoesWhenTheTextChanges) {
  SetPasswordWindow window;
  ASSERT_TRUE(window.Create(nullptr));
  window.Show();
  HWND box = Controls(window.Handle(), L"Edit").at(0);
  TypeInto(box, kPastLimit);
  HWND tip = ShownLimitTip();
  ASSERT_NE(tip, nullptr);
  wchar_t text[512] = L"";
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window.Handle();
  tool.uId = 1;
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(std::wstring(text), Widen(PasswordLimitNote()));
  EXPECT_NE(std::wstring(text).find(L"at most 256 characters"), std::wstring::npos);
  SendMessageW(box, WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(ShownLimitTip(), nullptr);
  EXPECT_EQ(GetWindowTextLengthW(box), kMaxPasswordChars - 1);
  window.Destroy();
  EndRequested();
}

}  // namespace
}  // namespace quenby::locker::testing
