#pragma once
// The master password: one record in the password file of the system folder,
// read afresh for every check.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/win/system_message.h"

namespace quenby::locker {

enum class PasswordCheck {
  Accepted,
  Refused,
  Unavailable,  // the file is missing, damaged, in use or unreadable: nothing can be accepted
};

struct PasswordAnswer {
  PasswordCheck check = PasswordCheck::Unavailable;
  std::wstring whyUnavailable;  // for Unavailable: what to tell the user

  friend bool operator==(const PasswordAnswer& answer, PasswordCheck check) { return answer.check == check; }
};

std::filesystem::path PasswordFile();

// Stores the password without blanks at its ends, folded to lower case, as a
// new digest record that replaces the file in one step.
SystemError storepassword(std::wstring_view password);
// Compares the typed password in the same form (outer blanks removed, folded
// to lower case) with the record, so that what was set is what opens. A
// decimal record, or one made with fewer iterations than today's, is
// rewritten as a new digest record after a successful check when the file
// can be written and still holds the record that was checked.
PasswordAnswer checkpassword(std::wstring_view typed);

// Work factor of new records. Only test programs change it, for their own process.
std::uint32_t DigestIterations();
void SetDigestIterations(std::uint32_t iterations);

// The messages for a password file that is missing or damaged; both say how
// a locked folder is given back.
std::wstring PasswordMissingMessage();
std::wstring PasswordDamagedMessage();

}  // namespace quenby::locker
