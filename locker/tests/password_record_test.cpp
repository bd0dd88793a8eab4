#include "locker/core/password_record.h"

#include <gtest/gtest.h>

namespace quenby::locker {
namespace {

TEST(DecimalRecordTest, DecodesTwoDigitsAtATime) {
  EXPECT_EQ(DecodeDecimalDigits("656667"), "ABC");
  EXPECT_EQ(DecodeDecimalDigits("979899"), "ABC");  // codes 97-99 fold to upper case
  EXPECT_EQ(DecodeDecimalDigits("65666"), std::string("AB\x06"));  // odd last digit alone
  EXPECT_EQ(DecodeDecimalDigits(""), "");
  EXPECT_EQ(DecodeDecimalDigits("0"), "");
  EXPECT_EQ(DecodeDecimalDigits("0000"), "");
}

struct FileCase {
  const char* content;
  RecordForm form;
  const char* legacyPassword;
};

class PasswordFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PasswordFileTest, ReadsTheFirstLine) {
  const FileCase& c = GetParam();
  const PasswordRecord record = ParsePasswordFile(c.content);
  EXPECT_EQ(record.form, c.form) << c.content;
  if (c.form == RecordForm::Decimal) {
    EXPECT_EQ(record.legacyPassword, c.legacyPassword);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PasswordFileTest,
    ::testing::Values(FileCase{"\"656667\"\r\n", RecordForm::Decimal, "abc"},
                      FileCase{"\"6566671\"\r\n", RecordForm::Decimal, "abc\x01"},
                      FileCase{"\r\n", RecordForm::Decimal, ""},
                      FileCase{"\"\"\r\n", RecordForm::Decimal, ""},
                      FileCase{"\"0\"\r\n", RecordForm::Decimal, ""},
                      FileCase{"656667", RecordForm::Decimal, "abc"},
                      // Damage is never the empty password.
                      FileCase{"", RecordForm::Unreadable, ""},
                      FileCase{"\"65x667\"\r\n", RecordForm::Unreadable, ""},
                      FileCase{"\"6566\r\n", RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$\r\n", RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$0$00$" "0000000000000000000000000000000000000000000000000000000000000000",
                               RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$999999999$00$" "0000000000000000000000000000000000000000000000000000000000000000",
                               RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$10$0g$" "0000000000000000000000000000000000000000000000000000000000000000",
                               RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$10$00$0000", RecordForm::Unreadable, ""}));

TEST(DigestRecordTest, FormatsAndParsesBack) {
  DigestRecord record;
  record.iterations = 600000;
  for (std::uint8_t i = 0; i < kSaltBytes; ++i) record.salt.push_back(static_cast<std::uint8_t>(i * 17));
  for (std::uint8_t i = 0; i < kDigestBytes; ++i) record.digest.push_back(static_cast<std::uint8_t>(255 - i));
  const std::string text = FormatDigestRecord(record);
  EXPECT_TRUE(text.starts_with(kDigestMarker));
  EXPECT_TRUE(text.ends_with("\r\n"));
  const PasswordRecord parsed = ParsePasswordFile(text);
  ASSERT_EQ(parsed.form, RecordForm::Digest);
  EXPECT_EQ(parsed.digest.iterations, 600000u);
  EXPECT_EQ(parsed.digest.salt, record.salt);
  EXPECT_EQ(parsed.digest.digest, record.digest);
}

TEST(TrimBlanksTest, RemovesOnlyOuterSpaces) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\tx\t"), "\tx\t");
}

TEST(ConstantTimeEqualTest, ComparesEveryByte) {
  const std::uint8_t a[] = {1, 2, 3}, b[] = {1, 2, 3}, c[] = {1, 2, 4}, d[] = {1, 2};
  EXPECT_TRUE(ConstantTimeEqual(a, b));
  EXPECT_FALSE(ConstantTimeEqual(a, c));
  EXPECT_FALSE(ConstantTimeEqual(a, d));
}

}  // namespace
}  // namespace quenby::locker
