#include "locker/win/password_store.h"

#include <windows.h>
#include <bcrypt.h>

#include <span>
#include <vector>

#include "locker/core/install_layout.h"
#include "locker/core/command_line.h"
#include "locker/core/password_record.h"
#include "locker/core/password_rules.h"
#include "locker/core/secret_buffer.h"
#include "locker/win/places.h"
#include "locker/win/secret_text.h"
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

// The file's content may be a decimal record, which is the password itself:
// it is wiped as soon as it has been read.
class RecordFile {
 public:
  RecordFile() : file_(ReadWholeFile(PasswordFile(), kMaxRecordBytes)) {}
  ~RecordFile() { WipeMemory(file_.content.data(), file_.content.size()); }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  const SystemError& Error() const { return file_.error; }
  const std::string& Content() const { return file_.content; }

 private:
  WholeFile file_;
};

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// PBKDF2-HMAC-SHA256 of the UTF-8 form; empty when the system's provider fails.
std::vector<std::uint8_t> Derive(std::string_view password, const std::vector<std::uint8_t>& salt,
                                 std::uint32_t iterations) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(
          BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return {};
  }
  std::vector<std::uint8_t> digest(kDigestBytes);
  // An empty password is valid; the provider still wants a pointer.
  static std::uint8_t none = 0;
  const NTSTATUS status = BCryptDeriveKeyPBKDF2(
      algorithm, password.empty() ? &none : reinterpret_cast<PUCHAR>(const_cast<char*>(password.data())),
      static_cast<ULONG>(password.size()), const_cast<PUCHAR>(salt.data()), static_cast<ULONG>(salt.size()), iterations,
      digest.data(), static_cast<ULONG>(digest.size()), 0);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!BCRYPT_SUCCESS(status)) return {};
  return digest;
}

// A new digest record of exactly this stored form; empty when the system's
// random numbers or digest fail.
std::string MakeRecord(std::string_view storedForm) {
  DigestRecord record;
  record.iterations = DigestIterations();
  record.salt.resize(kSaltBytes);
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, record.salt.data(), static_cast<ULONG>(record.salt.size()),
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return {};
  }
  record.digest = Derive(storedForm, record.salt, record.iterations);
  if (record.digest.empty()) return {};
  return FormatDigestRecord(record);
}

SystemError WriteRecord(std::string_view storedForm) {
  const std::string record = MakeRecord(storedForm);
  if (record.empty()) return SystemError::Of(ERROR_INTERNAL_ERROR, L"The password could not be made into a record.");
  return ReplaceWholeFile(PasswordFile(), record);
}

// Another copy may have changed the password while this one checked the old
// record: the new record replaces the file only if it still holds what was
// checked, so that a change of password is never undone.
void UpgradeRecord(std::string_view storedForm, const std::string& checkedContent) {
  const std::string record = MakeRecord(storedForm);
  if (record.empty()) return;
  const RecordFile current;
  if (!current.Error().Ok() || current.Content() != checkedContent) return;
  // Needs write rights to the system folder; without them the old record stays in force.
  ReplaceWholeFile(PasswordFile(), record);
}

bool IsInUse(DWORD code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION; }
bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

std::wstring WhyUnreadable(const SystemError& error) {
  const std::wstring file = PasswordFile().wstring();
  if (IsMissing(error.code)) return PasswordMissingMessage();
  if (error.code == ERROR_FILE_TOO_LARGE) return PasswordDamagedMessage();
  if (IsInUse(error.code)) {
    return L"The master password cannot be checked: the password file " + file + L" is in use by another program.\n" +
           error.text + L"\nNothing was changed. Try again when that program is done.";
  }
  return L"The master password cannot be checked: the password file " + file + L" cannot be read.\n" + error.text +
         L"\nNothing was changed.";
}

PasswordAnswer Unavailable(std::wstring why) { return {PasswordCheck::Unavailable, std::move(why)}; }

// The one form a password is stored in and compared in, set or typed: blanks
// at both ends removed, folded to lower case, as UTF-8.
SecretBytes StoredForm(std::wstring_view password) {
  const SecretWide lower = FoldedToLower(TrimBlanks(password));
  return SecretUtf8(lower.View());
}

std::wstring LockedFolderWayBack() {
  return L"To get a locked folder back: install Vaultkeep again (start Cloister.exe without a folder and set a new "
         L"password), then unlock the folder with it. Or rename the folder and remove \"" +
         Widen(kLockSuffix) + L"\" from the end of its name.";
}

}  // namespace

std::filesystem::path PasswordFile() { return std::filesystem::path(systemdir()) / Widen(kPasswordFileName); }

std::uint32_t DigestIterations() { return IterationSetting(); }
void SetDigestIterations(std::uint32_t iterations) { IterationSetting() = iterations; }

SystemError storepassword(std::wstring_view password) { return WriteRecord(StoredForm(password).View()); }

PasswordAnswer checkpassword(std::wstring_view typed) {
  const RecordFile file;
  if (!file.Error().Ok()) return Unavailable(WhyUnreadable(file.Error()));
  const PasswordRecord record = ParsePasswordFile(file.Content());
  if (record.form == RecordForm::Unreadable) return Unavailable(PasswordDamagedMessage());

  const SecretBytes candidate = StoredForm(typed);
  bool accepted = false;
  bool outdated = false;
  if (record.form == RecordForm::Digest) {
    const auto digest = Derive(candidate.View(), record.digest.salt, record.digest.iterations);
    if (digest.empty()) {
      return Unavailable(
          L"The master password cannot be checked: the system's digest function failed. "
          L"Nothing was changed.");
    }
    accepted = ConstantTimeEqual(digest, record.digest.digest);
    outdated = record.digest.iterations < DigestIterations();
  } else {
    accepted = ConstantTimeEqual(Bytes(record.legacyPassword.View()), Bytes(candidate.View()));
    outdated = true;
  }
  if (!accepted) return {PasswordCheck::Refused, {}};
  if (outdated) UpgradeRecord(candidate.View(), file.Content());
  return {PasswordCheck::Accepted, {}};
}

std::wstring PasswordMissingMessage() {
  return L"The master password cannot be checked: the password file " + PasswordFile().wstring() +
         L" is missing, so Vaultkeep is not installed (or was uninstalled). Nothing was changed.\n\n" +
         LockedFolderWayBack();
}

std::wstring PasswordDamagedMessage() {
  return L"The master password cannot be checked: the password file " + PasswordFile().wstring() +
         L" is damaged. Nothing was changed.\n\nRestore the file from a backup, or delete it and install Vaultkeep "
         L"again with a new password. " +
         LockedFolderWayBack();
}

}  // namespace quenby::locker
