#include "locker/core/password_rules.h"

namespace quenby::locker {
namespace {

template <typename Char>
std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text) {
  const std::size_t first = text.find_first_not_of(Char(' '));
  if (first == std::basic_string_view<Char>::npos) return {};
  const std::size_t last = text.find_last_not_of(Char(' '));
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string_view TrimBlanks(std::string_view password) { return Trimmed(password); }
std::wstring_view TrimBlanks(std::wstring_view password) { return Trimmed(password); }

bool IsEmptyPassword(std::wstring_view typed) { return TrimBlanks(typed).empty(); }

std::string PasswordLimitNote() {
  return "A password has at most " + std::to_string(kMaxPasswordChars) +
         " characters. Nothing beyond that is typed, here or in any other password box.";
}

}  // namespace quenby::locker
