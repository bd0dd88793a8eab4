#pragma once
// The content of the password file: a salted PBKDF2-HMAC-SHA256 digest record,
// or the decimal record older installations wrote, which is still read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenby::locker {

inline constexpr std::uint32_t kDefaultIterations = 600000;
inline constexpr std::size_t kSaltBytes = 16;
inline constexpr std::size_t kDigestBytes = 32;
// Begins every digest record; a decimal record begins with a quote or is empty.
inline constexpr std::string_view kDigestMarker = "$pbkdf2-sha256$";

struct DigestRecord {
  std::uint32_t iterations = 0;
  std::vector<std::uint8_t> salt;
  std::vector<std::uint8_t> digest;
};

// The whole file content for a digest record, one line ended by CR LF.
std::string FormatDigestRecord(const DigestRecord& record);

enum class RecordForm { Digest, Decimal, Unreadable };

struct PasswordRecord {
  RecordForm form = RecordForm::Unreadable;
  DigestRecord digest;         // for Digest
  std::string legacyPassword;  // for Decimal: the decoded password, lower case
};

// Reads the first line of a password file. Anything that is neither form
// (an empty file, stray characters, an absurd iteration count) is Unreadable,
// never an empty password.
PasswordRecord ParsePasswordFile(std::string_view content);

// The decimal digits decoded two at a time into character codes (an odd last
// digit stands alone), folded to upper case; empty or zero-valued digits give "".
std::string DecodeDecimalDigits(std::string_view digits);

// A password as it is stored: blanks (spaces only) removed at both ends.
std::string_view TrimBlanks(std::string_view password);

// Compares without an early exit, so the time taken says nothing about where
// two digests differ.
bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace quenby::locker
