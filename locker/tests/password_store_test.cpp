#include "locker/win/password_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "locker/core/password_record.h"
#include "locker/tests/machine_state.h"
#include "platform/win/handles.h"
#include "platform/testing/test_paths.h"

namespace quenby::locker {
namespace {

std::string FileContent(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Full-strength records take most of a second per check under Wine; the
// tests below use a low count for their own process only.
class PasswordStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDigestIterations(1000); }
  void TearDown() override { SetDigestIterations(kDefaultIterations); }
  testing::PasswordFileGuard file_;
};

// Stored and typed alike: letter case and blanks at the ends do not count.
TEST_F(PasswordStoreTest, DigestRoundTripFoldsCaseAndTrimsOuterBlanks) {
  ASSERT_TRUE(storepassword(L"  Open Sesame  ").Ok());
  const std::string content = FileContent(PasswordFile());
  EXPECT_TRUE(content.starts_with(kDigestMarker));
  EXPECT_EQ(content.find("sesame"), std::string::npos);  // never the clear text
  EXPECT_EQ(checkpassword(L"open sesame"), PasswordCheck::Accepted);
  EXPECT_EQ(checkpassword(L"OPEN SESAME"), PasswordCheck::Accepted);
  EXPECT_EQ(checkpassword(L"  open sesame  "), PasswordCheck::Accepted);
  EXPECT_EQ(checkpassword(L"open sesame "), PasswordCheck::Accepted);
  EXPECT_EQ(checkpassword(L"opensesame"), PasswordCheck::Refused);  // a blank inside counts
  EXPECT_EQ(checkpassword(L"open sesam"), PasswordCheck::Refused);
  EXPECT_EQ(checkpassword(L""), PasswordCheck::Refused);
  EXPECT_EQ(checkpassword(L"   "), PasswordCheck::Refused);
}

TEST_F(PasswordStoreTest, NonLatinLettersFoldToo) {
  ASSERT_TRUE(storepassword(L"ÄÖÜ密码").Ok());
  EXPECT_EQ(checkpassword(L"äöü密码"), PasswordCheck::Accepted);
}

TEST_F(PasswordStoreTest, EachRecordHasItsOwnSalt) {
  ASSERT_TRUE(storepassword(L"same").Ok());
  const std::string first = FileContent(PasswordFile());
  ASSERT_TRUE(storepassword(L"same").Ok());
  EXPECT_NE(FileContent(PasswordFile()), first);
}

TEST_F(PasswordStoreTest, NewRecordsUseTheFullWorkFactorByDefault) {
  SetDigestIterations(kDefaultIterations);
  ASSERT_TRUE(storepassword(L"strong").Ok());
  const PasswordRecord record = ParsePasswordFile(FileContent(PasswordFile()));
  ASSERT_EQ(record.form, RecordForm::Digest);
  EXPECT_GE(record.digest.iterations, 600000u);
  EXPECT_EQ(record.digest.salt.size(), 16u);
}

struct LegacyCase {
  const char* content;
  const wchar_t* accepted;
  const wchar_t* refused;
};

TEST_F(PasswordStoreTest, LegacyDecimalRecordsAreReadAndUpgraded) {
  const LegacyCase cases[] = {
      {"\"656667\"\r\n", L"ABC", L"abd"},
      {"\"979899\"\r\n", L"abc", L"ab"},
      {"\"6566671\"\r\n", L"abc\x01", L"abc"},  // an odd last digit is a character of its own
      {"\"656667\"\r\n", L" abc ", L"a bc"},    // stored without blanks, typed with them
      {"\r\n", L"", L"a"},
      {"\"0\"\r\n", L"", L"0"},
  };
  for (const LegacyCase& c : cases) {
    file_.Write(c.content);
    EXPECT_EQ(checkpassword(c.refused), PasswordCheck::Refused) << c.content;
    EXPECT_EQ(FileContent(PasswordFile()), c.content) << "a refusal rewrites nothing";
    EXPECT_EQ(checkpassword(c.accepted), PasswordCheck::Accepted) << c.content;
    // The first successful check leaves a digest record that still accepts it.
    EXPECT_TRUE(FileContent(PasswordFile()).starts_with(kDigestMarker)) << c.content;
    EXPECT_EQ(checkpassword(c.accepted), PasswordCheck::Accepted) << c.content;
    EXPECT_EQ(checkpassword(c.refused), PasswordCheck::Refused) << c.content;
  }
}

TEST_F(PasswordStoreTest, MissingOrDamagedFileAcceptsNothing) {
  const PasswordAnswer missing = checkpassword(L"");
  EXPECT_EQ(missing, PasswordCheck::Unavailable);
  EXPECT_EQ(missing.whyUnavailable, PasswordMissingMessage());
  // Both say how a locked folder is given back.
  for (const std::wstring& message : {PasswordMissingMessage(), PasswordDamagedMessage()}) {
    EXPECT_NE(message.find(L"install Vaultkeep again"), std::wstring::npos);
    EXPECT_NE(message.find(L"remove \".{21EC2020-3AEA-1069-A2DD-08002B30309D}\" from the end of its name"),
              std::wstring::npos);
  }
  // An empty first line is the empty password only when nothing follows it.
  for (const char* damaged :
       {"", "\"65x6\"\r\n", "$pbkdf2-sha256$1000$00$ff\r\n", "\r\nanything", "\r\n\"656667\"\r\n"}) {
    file_.Write(damaged);
    const PasswordAnswer answer = checkpassword(L"");
    EXPECT_EQ(answer, PasswordCheck::Unavailable) << damaged;
    EXPECT_EQ(answer.whyUnavailable, PasswordDamagedMessage()) << damaged;
    EXPECT_EQ(FileContent(PasswordFile()), damaged);
  }
}

TEST_F(PasswordStoreTest, AFileInUseIsReportedAsInUseAndNothingChanges) {
  ASSERT_TRUE(storepassword(L"pw").Ok());
  const std::string before = FileContent(PasswordFile());
  {
    // Another program holds the file open and shares nothing.
    KernelHandle holder(CreateFileW(PasswordFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    const PasswordAnswer answer = checkpassword(L"pw");
    EXPECT_EQ(answer, PasswordCheck::Unavailable);
    EXPECT_NE(answer.whyUnavailable.find(L"is in use by another program"), std::wstring::npos);
    EXPECT_NE(answer.whyUnavailable.find(SystemErrorText(ERROR_SHARING_VIOLATION)), std::wstring::npos)
        << "with the system's reason";
    EXPECT_NE(answer.whyUnavailable.find(L"Nothing was changed."), std::wstring::npos);
    EXPECT_EQ(answer.whyUnavailable.find(L"is missing"), std::wstring::npos);
    EXPECT_EQ(answer.whyUnavailable.find(L"is damaged"), std::wstring::npos);
  }
  EXPECT_EQ(FileContent(PasswordFile()), before);
  EXPECT_EQ(checkpassword(L"pw"), PasswordCheck::Accepted);
}

// A check that upgrades an old record must not undo a password changed by
// another copy while it ran.
TEST_F(PasswordStoreTest, AChangeDuringAnUpgradingCheckIsNeverUndone) {
  ASSERT_TRUE(storepassword(L"changed").Ok());
  const std::string changed = FileContent(PasswordFile());
  for (const char* old : {"\"656667\"\r\n", "digest"}) {
    if (std::string(old) == "digest") {
      ASSERT_TRUE(storepassword(L"abc").Ok());  // 1000 iterations: outdated below
    } else {
      file_.Write(old);
    }
    // The new record is made with many iterations, which leaves time to change the file meanwhile.
    SetDigestIterations(kMaxIterations);
    PasswordAnswer answer;
    std::thread check([&answer] { answer = checkpassword(L"abc"); });
    Sleep(300);
    file_.Write(changed);
    check.join();
    SetDigestIterations(1000);
    EXPECT_EQ(answer, PasswordCheck::Accepted) << old;
    EXPECT_EQ(FileContent(PasswordFile()), changed) << old;
    EXPECT_EQ(checkpassword(L"changed"), PasswordCheck::Accepted) << old;
    EXPECT_EQ(checkpassword(L"abc"), PasswordCheck::Refused) << old;
  }
}

}  // namespace
}  // namespace quenby::locker
