#include "locker/core/password_record.h"

#include <gtest/gtest.h>

namespace quenby::locker {
namespace {

// Each pair of digits is one character code: 65, 66 and 67 give "ABC".
TEST(DecimalRecordTest, DecodesTwoDigitsAtATime) {
  EXPECT_EQ(DecodeDecimalDigits("656667").View(), "ABC");
  EXPECT_EQ(DecodeDecimalDigits("979899").View(), "ABC");                 // codes 97-99 fold to upper case
  EXPECT_EQ(DecodeDecimalDigits("65666").View(), std::string("AB\x06"));  // odd last digit alone
  EXPECT_EQ(DecodeDecimalDigits("").View(), "");
  // A code of zero adds no character, so one zero or several decode to the same empty text as no
  // digits at all.
  EXPECT_EQ(DecodeDecimalDigits("0").View(), "");
  EXPECT_EQ(DecodeDecimalDigits("0000").View(), "");
}

struct FileCase {
  const char* content;
  RecordForm form;
  const char* legacyPassword;
};

class PasswordFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(PasswordFileTest, ReadsOneRecordAndNothingElse) {
  const FileCase& c = GetParam();
  const PasswordRecord record = ParsePasswordFile(c.content);
  EXPECT_EQ(record.form, c.form) << c.content;
  // The parser returns the password in lower case although the decoder above gives upper case:
  // 656667 is "ABC" there and "abc" here. In unreadable rows the third field is not compared.
  if (c.form == RecordForm::Decimal) {
    EXPECT_EQ(record.legacyPassword.View(), c.legacyPassword);
  }
}

// Quotes may be absent, and the line may end in CRLF, LF or nothing. A lone line end is an empty
// password, while a file of zero bytes is unreadable.
INSTANTIATE_TEST_SUITE_P(
    Table, PasswordFileTest,
    ::testing::Values(FileCase{"\"656667\"\r\n", RecordForm::Decimal, "abc"},
                      FileCase{"\"6566671\"\r\n", RecordForm::Decimal, "abc\x01"},
                      FileCase{"\r\n", RecordForm::Decimal, ""}, FileCase{"\"\"\r\n", RecordForm::Decimal, ""},
                      FileCase{"\"0\"\r\n", RecordForm::Decimal, ""}, FileCase{"656667", RecordForm::Decimal, "abc"},
                      FileCase{"\"656667\"\n", RecordForm::Decimal, "abc"}, FileCase{"\n", RecordForm::Decimal, ""},
                      // A second line is damage, above all after an empty first one.
                      FileCase{"\r\nanything", RecordForm::Unreadable, ""},
                      FileCase{"\r\n\r\n", RecordForm::Unreadable, ""},
                      FileCase{"\n\"656667\"\r\n", RecordForm::Unreadable, ""},
                      FileCase{"\"656667\"\r\n\"979899\"\r\n", RecordForm::Unreadable, ""},
                      FileCase{"\"656667\"\r\n ", RecordForm::Unreadable, ""},
                      // Damage is never the empty password.
                      FileCase{"", RecordForm::Unreadable, ""}, FileCase{"\"65x667\"\r\n", RecordForm::Unreadable, ""},
                      FileCase{"\"6566\r\n", RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$\r\n", RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$0$00$"
                               "0000000000000000000000000000000000000000000000000000000000000000",
                               RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$2000001$00$"
                               "0000000000000000000000000000000000000000000000000000000000000000",
                               RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$10$0g$"
                               "0000000000000000000000000000000000000000000000000000000000000000",
                               RecordForm::Unreadable, ""},
                      FileCase{"$pbkdf2-sha256$10$00$0000", RecordForm::Unreadable, ""}));

TEST(DigestRecordTest, FormatsAndParsesBack) {
  DigestRecord record;
  record.iterations = 600000;
  // The bytes differ from one another, so a lost or reordered byte would show after parsing. The
  // salt runs 0, 17, 34 (hex 00, 11, 22) and the digest runs down from 255 (ff, fe, fd).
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

TEST(DigestRecordTest, TheIterationCountIsCapped) {
  DigestRecord record;
  record.salt.assign(kSaltBytes, 1);
  record.digest.assign(kDigestBytes, 2);
  // The limit itself is still accepted. A count above it can be formatted, but the parser then
  // refuses the whole record.
  record.iterations = kMaxIterations;
  EXPECT_EQ(ParsePasswordFile(FormatDigestRecord(record)).form, RecordForm::Digest);
  record.iterations = 100'000'000;
  EXPECT_EQ(ParsePasswordFile(FormatDigestRecord(record)).form, RecordForm::Unreadable);
  // A digest record followed by anything is damaged too.
  record.iterations = 1000;
  EXPECT_EQ(ParsePasswordFile(FormatDigestRecord(record) + "x").form, RecordForm::Unreadable);
}

TEST(SecretBufferTest, MovingLeavesNothingBehind) {
  // A std::string may keep short text inside the object, where a move can leave a copy behind. A
  // two-character secret checks that this type hands over its buffer even then.
  SecretBytes first(std::string_view("pw"));  // as short as any small-string buffer
  const char* buffer = first.Data();
  SecretBytes second(std::move(first));
  EXPECT_EQ(second.Data(), buffer) << "the buffer is handed over, not copied";
  EXPECT_EQ(first.Data(), nullptr);
  EXPECT_EQ(first.Size(), 0u);
  second.Resize(1);
  // Index 1 lies past the new size but inside the original two-byte buffer, where the "w" must
  // have been overwritten.
  EXPECT_EQ(second.Data()[1], '\0') << "a shortened secret wipes its tail";
  EXPECT_EQ(second.View(), "p");
}

TEST(TrimBlanksTest, RemovesOnlyOuterSpaces) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("\tx\t"), "\tx\t");
  EXPECT_EQ(TrimBlanks(std::wstring_view(L"  \u5bc6 x ")), L"\u5bc6 x");
  EXPECT_TRUE(IsEmptyPassword(L""));
  EXPECT_TRUE(IsEmptyPassword(L"   "));
  EXPECT_FALSE(IsEmptyPassword(L" . "));
}

TEST(ConstantTimeEqualTest, ComparesEveryByte) {
  // The third array differs in its last byte only and the fourth is a prefix of the first, so
  // neither a matching start nor a shorter input counts as equal.
  const std::uint8_t a[] = {1, 2, 3}, b[] = {1, 2, 3}, c[] = {1, 2, 4}, d[] = {1, 2};
  EXPECT_TRUE(ConstantTimeEqual(a, b));
  EXPECT_FALSE(ConstantTimeEqual(a, c));
  EXPECT_FALSE(ConstantTimeEqual(a, d));
}

}  // namespace
}  // namespace quenby::locker
