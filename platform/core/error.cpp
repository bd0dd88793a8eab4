/*
 * Fills in ObjectError and builds error sources from one process-wide program name. Until
 * SetProgramName runs, that name is empty and a source begins with the dot.
 */
#include "platform/core/error.h"

#include <utility>

namespace quenby {

// The base class is initialized first, so it copies description before the move.
ObjectError::ObjectError(std::int32_t number, std::string description, std::string source)
    : std::runtime_error(description),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

namespace {
std::string& ProgramNameStorage() {
  static std::string name;
  return name;
}
}  // namespace

void SetProgramName(std::string name) { ProgramNameStorage() = std::move(name); }

const std::string& ProgramName() { return ProgramNameStorage(); }

std::string ErrorSource(std::string_view className) {
  std::string source = ProgramName();
  source += '.';
  source += className;
  return source;
}

}  // namespace quenby
