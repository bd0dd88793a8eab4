#include "locker/win/password_store.h"

#include <windows.h>
#include <bcrypt.h>

#include <vector>

#include "locker/core/install_layout.h"
#include "locker/core/password_record.h"
#include "locker/win/places.h"
#include "locker/win/secret_text.h"
#include "platform/win/system_message.h"
#include "platform/win/text.h"
#include "platform/win/whole_file.h"

namespace quenby::locker {
namespace {

// A record is one short line; anything larger is not ours.
constexpr std::size_t kMaxRecordBytes = 4096;

std::uint32_t& IterationSetting() {
  static std::uint32_t iterations = kDefaultIterations;
  return iterations;
}

// Letter case does not count: both the stored and the typed form are folded
// with the system's rules, so that non-Latin letters fold as well.
std::wstring FoldToLower(std::wstring_view text) {
  std::wstring lower(text);
  if (!lower.empty()) CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

// PBKDF2-HMAC-SHA256 of the UTF-8 form; empty when the system's provider fails.
std::vector<std::uint8_t> Derive(const std::string& password, const std::vector<std::uint8_t>& salt,
                                 std::uint32_t iterations) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return {};
  }
  std::vector<std::uint8_t> digest(kDigestBytes);
  // An empty password is valid; the provider still wants a pointer.
  static std::uint8_t none = 0;
  const NTSTATUS status = BCryptDeriveKeyPBKDF2(
      algorithm, password.empty() ? &none : reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())),
      static_cast<ULONG>(password.size()), const_cast<PUCHAR>(salt.data()), static_cast<ULONG>(salt.size()),
      iterations, digest.data(), static_cast<ULONG>(digest.size()), 0);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!BCRYPT_SUCCESS(status)) return {};
  return digest;
}

// Writes a new digest record of exactly this stored form.
StoreResult WriteRecord(const SecretBytes& storedForm) {
  DigestRecord record;
  record.iterations = DigestIterations();
  record.salt.resize(kSaltBytes);
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, record.salt.data(), static_cast<ULONG>(record.salt.size()),
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return {false, SystemErrorText(ERROR_INTERNAL_ERROR)};
  }
  record.digest = Derive(storedForm.Bytes(), record.salt, record.iterations);
  if (record.digest.empty()) return {false, SystemErrorText(ERROR_INTERNAL_ERROR)};
  const SystemError error = ReplaceWholeFile(PasswordFile(), FormatDigestRecord(record));
  if (!error.Ok()) return {false, error.text};
  return {true, {}};
}

}  // namespace

std::filesystem::path PasswordFile() { return std::filesystem::path(systemdir()) / Widen(kPasswordFileName); }

std::uint32_t DigestIterations() { return IterationSetting(); }
void SetDigestIterations(std::uint32_t iterations) { IterationSetting() = iterations; }

StoreResult storepassword(std::wstring_view password) {
  const SecretText lower(FoldToLower(password));
  const SecretBytes utf8(Narrow(lower.Text()));
  const SecretBytes stored{std::string(TrimBlanks(utf8.Bytes()))};
  return WriteRecord(stored);
}

PasswordCheck checkpassword(std::wstring_view typed) {
  const WholeFile file = ReadWholeFile(PasswordFile(), kMaxRecordBytes);
  if (!file.error.Ok()) return PasswordCheck::Unavailable;
  const PasswordRecord record = ParsePasswordFile(file.content);
  const SecretText lower(FoldToLower(typed));
  const SecretBytes candidate(Narrow(lower.Text()));
  bool accepted = false;
  bool outdated = false;
  switch (record.form) {
    case RecordForm::Unreadable:
      return PasswordCheck::Unavailable;
    case RecordForm::Digest: {
      const auto digest = Derive(candidate.Bytes(), record.digest.salt, record.digest.iterations);
      if (digest.empty()) return PasswordCheck::Unavailable;
      accepted = ConstantTimeEqual(digest, record.digest.digest);
      outdated = record.digest.iterations < DigestIterations();
      break;
    }
    case RecordForm::Decimal: {
      const std::string& legacy = record.legacyPassword;
      accepted = ConstantTimeEqual(std::span(reinterpret_cast<const std::uint8_t*>(legacy.data()), legacy.size()),
                                   std::span(reinterpret_cast<const std::uint8_t*>(candidate.Bytes().data()),
                                             candidate.Bytes().size()));
      outdated = true;
      break;
    }
  }
  if (!accepted) return PasswordCheck::Refused;
  // Upgrading needs write rights to the system folder; without them the old
  // record simply stays in force.
  if (outdated) WriteRecord(candidate);
  return PasswordCheck::Accepted;
}

std::wstring PasswordUnavailableMessage() {
  return L"The master password cannot be checked: the password file " + PasswordFile().wstring() +
         L" is missing or damaged. Nothing was changed.";
}

}  // namespace quenby::locker
