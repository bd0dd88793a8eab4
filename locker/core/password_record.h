#pragma once
// The content of the password file: a salted PBKDF2-HMAC-SHA256 digest record,
// or the decimal record older installations wrote, which is still read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "locker/core/password_rules.h"
#include "locker/core/secret_buffer.h"

namespace quenby::locker {

inline constexpr std::uint32_t kDefaultIterations = 600000;
// The most a record may ask for: about three seconds a check here. A record
// asking for more is damaged, not a reason to freeze a window for minutes.
inline constexpr std::uint32_t kMaxIterations = 2'000'000;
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
  SecretBytes legacyPassword;  // for Decimal: the decoded password, lower case
};

// Reads a password file: exactly one record, optionally followed by one line
// break, and nothing else. Anything that is neither form (an empty file, a
// second line, stray characters, an iteration count above kMaxIterations) is
// Unreadable, never an empty password.
PasswordRecord ParsePasswordFile(std::string_view content);

// The decimal digits decoded two at a time into character codes (an odd last
// digit stands alone), folded to upper case; empty or zero-valued digits give "".
SecretBytes DecodeDecimalDigits(std::string_view digits);

// Compares without an early exit, so the time taken says nothing about where
// two digests differ.
bool ConstantTimeEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace quenby::locker
