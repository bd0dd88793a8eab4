#pragma once
// The one error type of the suite: classes raise it with a number, a
// description and a source; windows catch it and show it or fall back to an
// empty state.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quenby {

// Object errors are numbered from the COM object-error base, as the classes'
// callers expect (1049 becomes 0x80040419).
constexpr std::int32_t kObjectErrorBase = static_cast<std::int32_t>(0x80040000u);
constexpr std::int32_t ObjectErrorNumber(int offset) { return kObjectErrorBase + offset; }

class ObjectError : public std::runtime_error {
 public:
  ObjectError(std::int32_t number, std::string description, std::string source);

  std::int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }
  const std::string& Source() const { return source_; }

 private:
  std::int32_t number_;
  std::string description_;
  std::string source_;
};

// The running program's base name ("Tessera"), set once at start-up.
void SetProgramName(std::string name);
const std::string& ProgramName();

// "<program>.<className>", the source every class puts on its errors.
std::string ErrorSource(std::string_view className);

}  // namespace quenby
