#pragma once
// The master password: one record in the password file of the system folder,
// read afresh for every check.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quenby::locker {

enum class PasswordCheck {
  Accepted,
  Refused,
  Unavailable,  // the file is missing or cannot be read: nothing can be accepted
};

struct StoreResult {
  bool ok = false;
  std::wstring reason;  // the system's text when !ok
};

std::filesystem::path PasswordFile();

// Stores the password folded to lower case without outer blanks, as a new
// digest record that replaces the file in one step.
StoreResult storepassword(std::wstring_view password);
// Compares the typed password folded to lower case (blanks kept) with the
// record. A decimal record, or one made with fewer iterations than today's,
// is rewritten as a new digest record after a successful check when the file
// can be written.
PasswordCheck checkpassword(std::wstring_view typed);

// Work factor of new records. Only test programs lower it, for their own process.
std::uint32_t DigestIterations();
void SetDigestIterations(std::uint32_t iterations);

// The message shown when a check answers Unavailable.
std::wstring PasswordUnavailableMessage();

}  // namespace quenby::locker
